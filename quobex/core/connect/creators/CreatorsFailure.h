#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quobex::connect {

// Why a request to the store's current API brought no usable answer. The
// kind and numbers are what callers branch on; type, reason and message are
// the store's own words, for people.
struct CreatorsFailure {
    enum class Kind {
        None,
        NoAnswer,        // no connection, a reply that broke off or went past its limits
        TimedOut,        // no answer in time
        TokenRefused,    // the token address refused the credential, or its answer was unusable
        SignInNoAnswer,  // the token address did not answer (in time)
        SignInThrottled, // the token address asked to slow down (429)
        SignInError,     // the token address had an error of its own (5xx)
        OutOfTime,       // the check went past its deadline before this request was sent
        Unauthorized,    // 401 the token did not mend
        NotEligible,     // 403 AssociateNotEligible: the account may not use the API (yet)
        Refused,         // any other 4xx: a request the store will not serve
        NotFound,        // 404 ResourceNotFoundException: nothing matched
        Throttled,       // 429 after every retry
        ServerError,     // 5xx
        Unparseable,     // a 200 whose body is not the JSON expected
    };

    Kind kind = Kind::None;
    int httpStatus = 0;
    QString type;    // "AccessDeniedException" ...
    QString reason;  // "AssociateNotEligible" ...
    QString message; // the store's message, or the client's words
    // The fields a 400 FieldValidationFailed names ("partnerTag", "resources").
    QStringList fields;

    bool failed() const { return kind != Kind::None; }
    // One sentence for the user.
    QString describe() const;
};

// What a refusal as AssociateNotEligible means and what to do, for the user
// to read once; a check's own text stays short.
QString NotEligibleNote();

} // namespace quobex::connect
