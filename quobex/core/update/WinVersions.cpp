/*
 * Builds a one-line text naming the operating system. On Windows, OSDescription() copies the
 * extended version record into an OSVersionRecord, adding for NT 4 whether a registry hotfix key
 * opens. OSDescription(record) then maps platform, version, product type and suite bits to a name,
 * edition, service pack and build. Elsewhere it reads an os-release file and uname, and
 * DescribeUnixSystem joins distribution and kernel, each passed through singleLine.
 */
#include "quobex/core/update/WinVersions.h"

#include "platform/CodePage.h"

#include <QFile>
#include <QString>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/utsname.h>
#endif

namespace quobex {

namespace {

// Values of the record's platformId, productType and suiteMask fields; the suite values are bits
// tested with &, except for the Web Edition test.
constexpr quint32 kPlatformWin32s = 0;
constexpr quint32 kPlatformWindows = 1;
constexpr quint32 kPlatformNT = 2;
constexpr quint8 kWorkstation = 1;
constexpr quint8 kServer = 3;
constexpr quint16 kSuiteEnterprise = 0x0002;
constexpr quint16 kSuiteDatacenter = 0x0080;
constexpr quint16 kSuitePersonal = 0x0200;
constexpr quint16 kSuiteBlade = 0x0400;

// Gives NUL for texts shorter than two bytes, so an empty service-pack text matches none of the
// letters tested.
char secondChar(const QByteArray& text)
{
    return text.size() >= 2 ? text.at(1) : '\0';
}

// Each non-empty result starts with a space, since it follows the product name; a product type
// other than workstation or server gives nothing. Example: major 5, minor 2, server, suiteMask
// 0x0082 has the datacenter bit and gives " Datacenter Edition" before the enterprise bit is
// tested.
QByteArray ntEdition(const OSVersionRecord& r)
{
    const quint32 major = r.majorVersion;
    const quint32 minor = r.minorVersion;
    if (r.productType == kWorkstation) {
        if (major == 4)
            return " Workstation 4.0";
        if (r.suiteMask & kSuitePersonal)
            return " Home Edition";
        return " Professional";
    }
    if (r.productType == kServer) {
        if (major == 5 && minor == 2) {
            if (r.suiteMask & kSuiteDatacenter)
                return " Datacenter Edition";
            if (r.suiteMask & kSuiteEnterprise)
                return " Enterprise Edition";
            // Equality, not a bit test: a mask holding the blade bit plus any bit other than
            // datacenter or enterprise falls to Standard Edition.
            if (r.suiteMask == kSuiteBlade)
                return " Web Edition";
            return " Standard Edition";
        }
        if (major == 5 && minor == 0) {
            if (r.suiteMask & kSuiteDatacenter)
                return " Datacenter Server";
            if (r.suiteMask & kSuiteEnterprise)
                return " Advanced Server";
            return " Server";
        }
        // Other server versions, e.g. major 6 minor 0, give " Server 6.0", plus ", Enterprise
        // Edition" when that bit is set.
        QByteArray text = " Server " + QByteArray::number(major) + "." + QByteArray::number(minor);
        if (r.suiteMask & kSuiteEnterprise)
            text += ", Enterprise Edition";
        return text;
    }
    return {};
}

QByteArray ntDescription(const OSVersionRecord& r)
{
    QByteArray text;
    if (r.majorVersion == 5 && r.minorVersion == 2)
        text = "Microsoft Windows Server 2003";
    else if (r.majorVersion == 5 && r.minorVersion == 1)
        text = "Microsoft Windows XP";
    else if (r.majorVersion == 5 && r.minorVersion == 0)
        text = "Microsoft Windows 2000";
    else
        text = "Microsoft Windows NT";
    text += ntEdition(r);
    // NT 4 with the text "Service Pack 6" in any case and the hotfix key opened is reported as 6a;
    // otherwise the record's own text follows a space.
    if (r.majorVersion == 4 && r.servicePack.compare("Service Pack 6", Qt::CaseInsensitive) == 0 && r.hotfixKeyOpens)
        text += " Service Pack 6a";
    else
        text += " " + r.servicePack;
    // Only the low 16 bits are shown: a build number of 0x0A280ECE shows as 3790.
    text += " (Build " + QByteArray::number(r.buildNumber & 0xFFFF) + ")";
    return text;
}

// A value of an os-release line: quotes taken off, backslash escapes undone.
QByteArray osReleaseValue(QByteArray value)
{
    value = value.trimmed();
    // Unquoted only when the trimmed value starts and ends with the same quote character; a lone
    // or mismatched quote is kept as is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        const char quote = value.front();
        value = value.mid(1, value.size() - 2);
        // Single-quoted values are taken literally, with no escapes undone.
        if (quote == '\'')
            return value;
        QByteArray out;
        for (qsizetype i = 0; i < value.size(); ++i) {
            // A backslash is dropped and the character after it kept, so a\"b gives a"b; a
            // backslash at the very end stays.
            if (value.at(i) == '\\' && i + 1 < value.size())
                ++i;
            out += value.at(i);
        }
        return out;
    }
    return value;
}

// The text goes into a request header: no control character may reach it.
QByteArray singleLine(const QByteArray& utf8)
{
    QString text = QString::fromUtf8(utf8);
    // Tabs and newlines become spaces too; simplified() then collapses runs of whitespace and
    // trims, so "A\tB\n" gives "A B".
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return platform::CodePage::fromUnicode(text.simplified());
}

} // namespace

QByteArray OSDescription(const OSVersionRecord& record)
{
    // A 9x version other than 95, 98 or Me, or an unknown platformId, gives empty text.
    switch (record.platformId) {
    case kPlatformWin32s:
        return "Microsoft Win32s";
    case kPlatformWindows:
        if (record.majorVersion == 4 && record.minorVersion == 0) {
            const char c = secondChar(record.servicePack);
            // A service-pack text whose second character is B or C, such as " C", adds OSR2.
            return QByteArray("Microsoft Windows 95") + (c == 'B' || c == 'C' ? " OSR2" : "");
        }
        if (record.majorVersion == 4 && record.minorVersion == 10)
            return QByteArray("Microsoft Windows 98") + (secondChar(record.servicePack) == 'A' ? " SE" : "");
        if (record.majorVersion == 4 && record.minorVersion == 90)
            return "Microsoft Windows Millennium Edition";
        return {};
    case kPlatformNT:
        return ntDescription(record);
    default:
        return {};
    }
}

QByteArray DescribeUnixSystem(const QByteArray& osRelease, const QByteArray& kernelName,
                              const QByteArray& kernelRelease)
{
    QByteArray pretty, name, version;
    for (const QByteArray& line : osRelease.split('\n')) {
        const qsizetype eq = line.indexOf('=');
        // A line with no '=', starting with '=' or starting with '#' is skipped; a key that comes
        // again overwrites its earlier value.
        if (eq <= 0 || line.startsWith('#'))
            continue;
        const QByteArray key = line.left(eq).trimmed();
        if (key == "PRETTY_NAME")
            pretty = osReleaseValue(line.mid(eq + 1));
        else if (key == "NAME")
            name = osReleaseValue(line.mid(eq + 1));
        else if (key == "VERSION")
            version = osReleaseValue(line.mid(eq + 1));
    }
    QByteArray system = singleLine(pretty);
    // Without PRETTY_NAME, NAME and VERSION are joined by a space only when both exist: NAME=Foo,
    // VERSION="2" gives "Foo 2".
    if (system.isEmpty())
        system = singleLine(name + (name.isEmpty() || version.isEmpty() ? "" : " ") + version);
    const QByteArray kernel = singleLine(kernelName + (kernelName.isEmpty() ? "" : " ") + kernelRelease);
    if (system.isEmpty())
        return kernel;
    if (kernel.isEmpty())
        return system;
    return system + " (" + kernel + ")";
}

QByteArray OSDescription()
{
#ifdef Q_OS_WIN
    OSVERSIONINFOEXA info = {};
    info.dwOSVersionInfoSize = sizeof(info); // the 156-byte form
    // A failing call gives empty text.
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info)))
        return {};
    OSVersionRecord r;
    r.platformId = info.dwPlatformId;
    r.majorVersion = info.dwMajorVersion;
    r.minorVersion = info.dwMinorVersion;
    r.buildNumber = info.dwBuildNumber;
    // The field may fill its buffer with no terminating NUL, so the length is capped at the buffer
    // size.
    r.servicePack = QByteArray(info.szCSDVersion, qstrnlen(info.szCSDVersion, sizeof(info.szCSDVersion)));
    r.suiteMask = info.wSuiteMask;
    r.productType = info.wProductType;
    // Looked for only on NT 4, the one case ntDescription uses it; the key is closed at once, as
    // only its opening counts.
    if (r.platformId == kPlatformNT && r.majorVersion == 4) {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009", 0,
                          KEY_QUERY_VALUE, &key) == ERROR_SUCCESS) {
            r.hotfixKeyOpens = true;
            RegCloseKey(key);
        }
    }
    return OSDescription(r);
#else
    QByteArray osRelease;
    // The first file that opens is used, read up to 64 KiB; if neither opens, the text stays empty
    // and only the kernel is described.
    for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly)) {
            osRelease = file.read(64 * 1024);
            break;
        }
    }
    struct utsname names = {};
    QByteArray kernelName, kernelRelease;
    // If uname fails, the kernel name and release stay empty and are left out.
    if (uname(&names) == 0) {
        kernelName = names.sysname;
        kernelRelease = names.release;
    }
    return DescribeUnixSystem(osRelease, kernelName, kernelRelease);
#endif
}

} // namespace quobex
