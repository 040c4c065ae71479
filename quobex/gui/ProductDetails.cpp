/*
 * Fills the details web view. For a product it builds a page with its picture link and, when a
 * price chart can be made from its history, a price section with the chart embedded as PNG data.
 * It also shows the maker's help page. Every address it leaves the program for, including links
 * clicked in the view, goes through openOutside, which tells the user the address when no browser
 * starts.
 */
#include "quobex/gui/ProductDetails.h"

#include "platform/Shell.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WebView.h"
#include "quobex/core/present/DetailsPage.h"
#include "quobex/core/present/OutsideLinks.h"
#include "quobex/core/present/PriceSection.h"
#include "quobex/core/workspace/AlertWorkspace.h"
#include "quobex/gui/PriceChartImage.h"

#include <QFile>
#include <QLocale>

namespace quobex {

ProductDetails::ProductDetails(const Services& services, const AlertWorkspace& workspace, platform::ui::WebView& page,
                               QWidget* window)
    : QObject(window), m_services(services), m_workspace(workspace), m_page(page), m_window(window)
{
    // If the help resource cannot be opened, no fallback page is set.
    QFile help(QStringLiteral(":/quobex/help.html"));
    if (help.open(QIODevice::ReadOnly))
        m_page.setFallbackPage(QString::fromUtf8(help.readAll()));
    // Links of a page (the product picture among them) open in the browser,
    // never inside the view.
    connect(&m_page, &platform::ui::WebView::linkActivated, this,
            [this](const QString& address) { openOutside(address); });
}

QByteArray ProductDetails::helpPageAddress() const
{
    // The help page sits under the maker server's address from the services' endpoints.
    return m_services.endpoints.makerServer + "/exe/help/index.html";
}

void ProductDetails::showHelp()
{
    m_page.Navigate(helpPageAddress());
}

void ProductDetails::showProduct(const AlertNode& node)
{
    const TAlertNodeData& item = node.data;
    const QByteArray pictureLink = PictureLink(m_services.endpoints.makerServer, item);
    QString priceHistory;
    // Only a history that MakePriceChart turns into a chart gets a price section; otherwise the
    // page is built with priceHistory left empty.
    if (const std::optional<PriceChart> chart = MakePriceChart(m_workspace.priceHistoryOf(item)))
        priceHistory = PriceHistorySection(*chart, PriceChartAddress(*chart, kPriceChartWidth, kPriceChartHeight));
    // QLocale() is the default locale, so prices and dates are formatted for the user's settings.
    m_page.ShowHtml(BuildDetailsPage(item, pictureLink, QLocale(), priceHistory));
}

void ProductDetails::moreInfo(const AlertNode& node)
{
    // The address is built as bytes and read as Latin-1 to pass to the shell.
    openOutside(QString::fromLatin1(MoreInfoAddress(m_services.endpoints.makerServer, node.data)));
}

void ProductDetails::tellFriend()
{
    openOutside(QString::fromLatin1(TellFriendAddress(m_services.endpoints.makerServer)));
}

void ProductDetails::contact()
{
    openOutside(QString::fromLatin1(ContactAddress(m_services.endpoints.makerServer)));
}

void ProductDetails::openOutside(const QString& address)
{
    // When the browser cannot start, the message ends with the full address so the user can copy
    // it and open it by hand.
    if (!m_services.shell->openInBrowser(address))
        m_services.messages->inform(m_window, tr("No web browser could be started. Open this address in "
                                                 "one yourself (Ctrl+C copies this message):\n") +
                                                  address);
}

} // namespace quobex
