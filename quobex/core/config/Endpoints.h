#pragma once

#include <QByteArray>

namespace quobex {

// Every fixed address and identifier of the services outside the program.
// The program takes them from the build configuration; tests point them at
// loopback servers. Hosts are host[:port] without a scheme; the maker's
// server is scheme and host[:port].
struct Endpoints {
    QByteArray makerServer;

    QByteArray serviceHostUS;
    QByteArray serviceHostCA;
    QByteArray serviceHostUK;
    QByteArray serviceHostDE;
    QByteArray serviceHostFR;
    QByteArray serviceHostJP;

    QByteArray imageHost;
    QByteArray storeSite;

    QByteArray searchSubscriptionId;
    QByteArray lookupSubscriptionId;

    QByteArray associateTagDefault;
    QByteArray associateTagCA;
    QByteArray associateTagUK;
    QByteArray associateTagDE;
    QByteArray associateTagFR;

    // The store's current product API: scheme and host[:port] of its
    // operations, and the one token address for every credential (empty:
    // each credential's documented one).
    QByteArray creatorsApi;
    QByteArray creatorsTokenUrl;

    // The Telegram bot API tgram:// channels are sent through: scheme and host[:port].
    QByteArray telegramApi;

    // Whether the build holds the maker's key that Updater checks an
    // installer with. Without one no update could ever be installed, so
    // none is offered.
    bool offersUpdates = false;

    // The values the build was configured with.
    static Endpoints configured();
    // Every web-service host, the image host and the store site set to
    // `hostAndPort`, the current API to http:// + `hostAndPort` with its
    // token address "/auth/o2/token" there, the maker's server to
    // http:// + `makerHostAndPort`;
    // updates are offered (the tests' Updater has a key of its own).
    static Endpoints loopback(const QByteArray& hostAndPort, const QByteArray& makerHostAndPort);
};

} // namespace quobex
