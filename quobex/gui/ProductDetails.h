#pragma once

#include "quobex/gui/Services.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QWidget;

namespace platform::ui {
class WebView;
}

namespace quobex {

class AlertNode;
class AlertWorkspace;

// The details pane and the ways out of the program: the page of the product
// the tree's selection shows, with its price history, or else the help
// page; and the links of that page and of the window's buttons, which open
// in the user's browser.
class ProductDetails : public QObject {
    Q_OBJECT
public:
    ProductDetails(const Services& services, const AlertWorkspace& workspace, platform::ui::WebView& page,
                   QWidget* window);

    QByteArray helpPageAddress() const;
    void showHelp();
    void showProduct(const AlertNode& node);

    // "More Info" of a product: its page at the store.
    void moreInfo(const AlertNode& node);
    void tellFriend();
    void contact();
    // Opens `address` in the browser, or says it cannot, with the address.
    void openOutside(const QString& address);

private:
    Services m_services;
    const AlertWorkspace& m_workspace;
    platform::ui::WebView& m_page;
    QWidget* m_window;
};

} // namespace quobex
