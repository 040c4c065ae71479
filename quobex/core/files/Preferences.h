#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

namespace quobex {

// What the program remembers for the user beyond the settings file, whose
// content is fixed: where the main window was and how its columns were
// split, and whether the usage ping may go out. One small file of "name=value"
// lines in the data folder; a missing or damaged file gives the defaults.
class Preferences {
public:
    // Loads `path` (the file may be missing).
    explicit Preferences(QString path);

    static inline const QString kFileName = QStringLiteral("quobex_preferences.txt");

    QByteArray windowGeometry() const { return bytes("WindowGeometry"); }
    QByteArray windowSplit() const { return bytes("WindowSplit"); }
    // On unless the user turned it off.
    bool usagePing() const { return m_values.value("UsagePing", "1") != "0"; }

    void setWindowGeometry(const QByteArray& geometry) { setBytes("WindowGeometry", geometry); }
    void setWindowSplit(const QByteArray& split) { setBytes("WindowSplit", split); }
    void setUsagePing(bool on) { m_values.insert("UsagePing", on ? "1" : "0"); }

    // Writes the file whole; throws platform::IoError when it cannot.
    void save() const;

private:
    QByteArray bytes(const QByteArray& name) const { return QByteArray::fromBase64(m_values.value(name)); }
    void setBytes(const QByteArray& name, const QByteArray& value) { m_values.insert(name, value.toBase64()); }

    QString m_path;
    QMap<QByteArray, QByteArray> m_values;
};

} // namespace quobex
