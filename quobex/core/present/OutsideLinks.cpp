/*
 * Builds the addresses on the maker's server that lead out of the program. The two product
 * addresses share one builder, which appends the item's keyword, type, optional country and
 * detail-page address as query values. The other two addresses are fixed paths added to the
 * server.
 */
#include "quobex/core/present/OutsideLinks.h"

#include "platform/CodePage.h"
#include "quobex/core/connect/ecs2005/QueryEncoding.h"

namespace quobex {

namespace {

QByteArray encoded(const QString& value)
{
    // The value is turned into single-byte code-page bytes before encoding, so the escapes stand
    // for those bytes and not for UTF-8.
    return EncodeQueryValue(platform::CodePage::fromUnicode(value));
}

QByteArray redirectAddress(const QByteArray& makerServer, const TAlertNodeData& item, bool withCountry)
{
    QByteArray address =
        makerServer + "/exe/frame/frame.php?keyword=" + encoded(item.Keyword) + "&type=" + encoded(item.ItemType);
    if (withCountry)
        address += "&country=" + encoded(item.Localization);
    // The url always comes last, after the country when there is one.
    address += "&url=" + encoded(item.DetailPageURL);
    return address;
}

} // namespace

QByteArray MoreInfoAddress(const QByteArray& makerServer, const TAlertNodeData& item)
{
    return redirectAddress(makerServer, item, true);
}

QByteArray PictureLink(const QByteArray& makerServer, const TAlertNodeData& item)
{
    return redirectAddress(makerServer, item, false);
}

QByteArray TellFriendAddress(const QByteArray& makerServer)
{
    return makerServer + "/tell/index.php";
}

QByteArray ContactAddress(const QByteArray& makerServer)
{
    return makerServer + "/main/contact.php";
}

} // namespace quobex
