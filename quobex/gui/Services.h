#pragma once

#include "quobex/core/config/Endpoints.h"

#include <QDateTime>

#include <functional>

class QThread;

namespace platform {
class Shell;
}
namespace quobex {
class ChannelVault;
class Notifier;
class SettingsInEffect;
} // namespace quobex
namespace quobex::connect {
class SecretStore;
}
namespace platform::ui {
class MessageBoxes;
class Tray;
} // namespace platform::ui

namespace quobex {

// What the main window needs of the world outside it. The program passes
// the real ones; tests pass loopback addresses and recording stand-ins.
struct Services {
    Endpoints endpoints;
    platform::Shell* shell = nullptr;
    platform::ui::Tray* tray = nullptr;
    platform::ui::MessageBoxes* messages = nullptr;
    // Where the secrets of the store's account are kept. Empty: only in
    // memory, while the program runs.
    connect::SecretStore* secrets = nullptr;
    // The settings in effect. Empty: the window keeps its own, read from the
    // settings file.
    SettingsInEffect* settings = nullptr;
    // Tells what each fetch found new, on the desktop and the channels.
    // Empty: the window keeps its own, for the desktop alone.
    Notifier* notifier = nullptr;
    // The time the notifier's deliveries and quiet hours go by. Empty: the current time.
    std::function<QDateTime()> notifyClock;
    // Where the channel addresses are kept. Empty: only in memory, while
    // the program runs.
    ChannelVault* channelVault = nullptr;
    // Asks the program to end with `exitCode` as soon as its message loop runs.
    std::function<void(int exitCode)> requestEnd;
    // Starts a worker thread; false when the system would not start it.
    // Empty: QThread::start.
    std::function<bool(QThread& thread)> startThread;
};

} // namespace quobex
