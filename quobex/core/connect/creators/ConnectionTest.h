#pragma once

#include "quobex/core/config/Endpoints.h"
#include "quobex/core/connect/creators/CreatorsAccount.h"
#include "quobex/core/connect/creators/CreatorsClient.h"
#include "quobex/core/connect/creators/CreatorsFailure.h"

#include <QString>

#include <optional>

namespace quobex::connect {

// What one small search with an account brought: the store it asked, the
// products it found or the failure, and one sentence for people.
struct ConnectionTestResult {
    std::optional<Store> store; // none: no store is reached with the account
    int products = 0;
    CreatorsFailure failure;
    QString text;
};

// One search with a few products ("kKeywords" in all departments) at the
// first store the account reaches, in the order U.S., Canada, U.K., Germany,
// France, Japan. It blocks while it waits for the store: run it off the
// main thread.
ConnectionTestResult TestConnection(const CreatorsAccount& account, const Endpoints& endpoints,
                                    Transport transport = HttpTransport(), Clock clock = Clock::system());

inline constexpr const char* kTestKeywords = "book";
inline constexpr int kTestItemCount = 3;

} // namespace quobex::connect
