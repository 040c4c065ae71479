#pragma once

#include <stdexcept>
#include <string>

// How the program reports failures. A failure the caller cannot go on from
// where it stands (a file that cannot be written, a request that failed, a
// worker asked to stop) is thrown as one of the kinds below and caught at the
// edge that tells the user or goes on with the next piece of work. A result
// that callers routinely branch on (a check that failed, a reply without
// items, a signature that does not verify, a delete with nothing selected) is
// returned as a value that names its kind. Either way the kind and its
// numbers are data; the text is for people and is never read to decide what
// happened.
namespace platform {

// A file could not be read, created or written.
class IoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text is not a well-formed XML document, or an element's text was asked of
// an element that holds elements.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An HTTP request failed. What happened is its kind (and, for an error
// status, the status); the text is for people.
class HttpError : public std::runtime_error {
public:
    enum class Kind {
        Setup,           // the request could not be made: an invalid URL, no HTTP at all
        NoAnswer,        // the host was not found, or the connection failed or was dropped unanswered
        Refused,         // nothing accepted the connection
        Status,          // the server answered with an error status
        TimedOut,        // no data for too long, or no end within the overall limit
        TooLarge,        // headers or body past their limits
        RedirectRefused, // a redirect that is not followed: too many, to another scheme, https to http
        CutOff,          // the body broke off before its end
        Cancelled,       // the worker was asked to stop
        LocalWrite,      // what arrived could not be written here
    };

    HttpError(Kind kind, const std::string& text, int status = 0)
        : std::runtime_error(text), m_kind(kind), m_status(status)
    {
    }

    Kind kind() const { return m_kind; }
    // The HTTP status of a Status failure; 0 otherwise.
    int status() const { return m_status; }

private:
    Kind m_kind;
    int m_status;
};

// The running worker was asked to stop.
class Interrupted : public std::runtime_error {
public:
    Interrupted() : std::runtime_error("interrupted") {}
};

} // namespace platform
