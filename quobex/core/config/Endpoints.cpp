/*
 * Builds Endpoints either from the build configuration's macros or, for tests, from loopback
 * addresses. loopback starts from configured, so subscription IDs and associate tags keep their
 * configured values and only addresses and the update flag change.
 */
#include "quobex/core/config/Endpoints.h"

#include "QuobexConfig.h"

namespace quobex {

Endpoints Endpoints::configured()
{
    Endpoints e;
    e.makerServer = QUOBEX_MAKER_SERVER;
    e.serviceHostUS = QUOBEX_SERVICE_HOST_US;
    e.serviceHostCA = QUOBEX_SERVICE_HOST_CA;
    e.serviceHostUK = QUOBEX_SERVICE_HOST_UK;
    e.serviceHostDE = QUOBEX_SERVICE_HOST_DE;
    e.serviceHostFR = QUOBEX_SERVICE_HOST_FR;
    e.serviceHostJP = QUOBEX_SERVICE_HOST_JP;
    e.imageHost = QUOBEX_IMAGE_HOST;
    e.storeSite = QUOBEX_STORE_SITE;
    e.searchSubscriptionId = QUOBEX_SEARCH_SUBSCRIPTION_ID;
    e.lookupSubscriptionId = QUOBEX_LOOKUP_SUBSCRIPTION_ID;
    e.associateTagDefault = QUOBEX_ASSOCIATE_TAG_DEFAULT;
    e.associateTagCA = QUOBEX_ASSOCIATE_TAG_CA;
    e.associateTagUK = QUOBEX_ASSOCIATE_TAG_UK;
    e.associateTagDE = QUOBEX_ASSOCIATE_TAG_DE;
    e.associateTagFR = QUOBEX_ASSOCIATE_TAG_FR;
    e.creatorsApi = QUOBEX_CREATORS_API;
    e.creatorsTokenUrl = QUOBEX_CREATORS_TOKEN_URL;
    e.telegramApi = QUOBEX_TELEGRAM_API;
    // sizeof a string literal counts its closing null, so a key macro defined as "" gives 1 and no
    // update is offered; any non-empty key gives more than 1.
    e.offersUpdates = sizeof(QUOBEX_UPDATE_PUBLIC_KEY) > 1;
    return e;
}

Endpoints Endpoints::loopback(const QByteArray& hostAndPort, const QByteArray& makerHostAndPort)
{
    Endpoints e = configured();
    e.makerServer = "http://" + makerHostAndPort;
    // Chained assignment: all six service hosts get the same host[:port], without a scheme.
    e.serviceHostUS = e.serviceHostCA = e.serviceHostUK = hostAndPort;
    e.serviceHostDE = e.serviceHostFR = e.serviceHostJP = hostAndPort;
    e.imageHost = e.storeSite = hostAndPort;
    e.creatorsApi = "http://" + hostAndPort;
    e.creatorsTokenUrl = "http://" + hostAndPort + "/auth/o2/token";
    // Set even when the build has no key of its own.
    e.offersUpdates = true;
    return e;
}

} // namespace quobex
