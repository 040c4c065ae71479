/*
 * Turns one web-service GET into either a reply body or a CheckFailure. RequestServiceReply makes
 * the request and lets platform::HttpError through to the caller. FetchServiceReply turns any
 * std::exception into an empty body. DescribeRequestFailure maps an HttpError's kind onto a
 * check-failure kind. ServiceErrorIn searches a parsed reply for the service's own Error elements,
 * skips codes that only mean nothing matched, and returns the first one left.
 */
#include "quobex/core/connect/ecs2005/ServiceFetch.h"

#include "platform/Errors.h"
#include "platform/HttpClient.h"

#include <exception>

namespace quobex {

namespace {

// Codes by which the service says that nothing matched: an empty result,
// not a failure.
bool meansNoMatch(const QString& code)
{
    // Only the suffix is compared, so whatever comes before the final dotted name does not matter.
    return code.endsWith(QLatin1String(".NoExactMatches")) || code.endsWith(QLatin1String(".NoSimilarities"));
}

// The first Error among the children of `errors` that is a failure.
CheckFailure failureAmong(const QDomElement& errors)
{
    for (QDomElement error = errors.firstChildElement(QStringLiteral("Error")); !error.isNull();
         error = error.nextSiblingElement(QStringLiteral("Error"))) {
        const QString code = error.firstChildElement(QStringLiteral("Code")).text().trimmed();
        if (meansNoMatch(code))
            continue;
        const QString message = error.firstChildElement(QStringLiteral("Message")).text().trimmed();
        CheckFailure failure;
        failure.kind = CheckFailure::Kind::ServiceError;
        // With both parts present the message reads "message (code)". With one missing, the other
        // stands alone. With both empty the message is empty, but the kind is still ServiceError.
        if (message.isEmpty())
            failure.message = code;
        else if (code.isEmpty())
            failure.message = message;
        else
            failure.message = message + QStringLiteral(" (") + code + QLatin1Char(')');
        return failure;
    }
    // Also reached for a null `errors` element, because Qt's firstChildElement on a null element
    // yields null. The default-constructed failure is the Kind None that callers test with
    // failed().
    return {};
}

} // namespace

QByteArray RequestServiceReply(const QByteArray& url)
{
    platform::HttpClient client;
    return client.get(url);
}

QByteArray FetchServiceReply(const QByteArray& url)
{
    try {
        return RequestServiceReply(url);
    } catch (const std::exception&) {
        // A failed request and a successful empty reply both come back empty, so the caller cannot
        // tell them apart.
        return {};
    }
}

CheckFailure DescribeRequestFailure(const platform::HttpError& error)
{
    using Http = platform::HttpError::Kind;
    CheckFailure failure;
    failure.message = QString::fromLocal8Bit(error.what());
    switch (error.kind()) {
    case Http::Status:
        failure.kind = CheckFailure::Kind::HttpStatus;
        failure.httpStatus = error.status();
        break;
    case Http::TimedOut:
        failure.kind = CheckFailure::Kind::TimedOut;
        break;
    // Any kind other than Status and TimedOut ends as NoAnswer, with the client's text kept as the
    // message.
    default:
        failure.kind = CheckFailure::Kind::NoAnswer;
        break;
    }
    return failure;
}

CheckFailure ServiceErrorIn(const platform::XmlDocument& reply)
{
    const QDomElement root = reply.documentElement();
    if (root.tagName().endsWith(QLatin1String("ErrorResponse"))) {
        // Error elements directly under the root are tried first, then those under an Errors
        // child.
        CheckFailure failure = failureAmong(root);
        if (!failure.failed())
            failure = failureAmong(root.firstChildElement(QStringLiteral("Errors")));
        // An error document says it failed even when it gives no reason.
        failure.kind = CheckFailure::Kind::ServiceError;
        return failure;
    }
    const auto requestErrors = [](const QDomElement& list) {
        return list.firstChildElement(QStringLiteral("Request")).firstChildElement(QStringLiteral("Errors"));
    };
    // The three lists are checked in this order, and the first failure wins. A list whose elements
    // are absent is null and adds nothing.
    for (const QDomElement& errors :
         {root.firstChildElement(QStringLiteral("OperationRequest")).firstChildElement(QStringLiteral("Errors")),
          requestErrors(root.firstChildElement(QStringLiteral("Items"))),
          requestErrors(root.firstChildElement(QStringLiteral("BrowseNodes")))}) {
        const CheckFailure failure = failureAmong(errors);
        if (failure.failed())
            return failure;
    }
    return {};
}

} // namespace quobex
