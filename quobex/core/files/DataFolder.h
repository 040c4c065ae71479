#pragma once

#include <QString>

#include <optional>

// The per-user data folder: the application-data folder followed by
// "Quobex/". Every data file of the program lives in it.
namespace quobex::DataFolder {

// The data folder with its trailing separator.
QString path();
// Makes `folder` the data folder of this process instead of the user's (the
// command line's and the service's --data); empty: the user's again.
void usePath(const QString& folder);
// The data folder without the trailing separator.
QString pathWithoutSeparator();
// The full name of a file in the data folder.
QString file(const QString& name);

// Makes the data folder (for the user alone) or checks the one there. When
// it is there but must not be used (not a real folder, another user's, or
// writable by others), the message that says which folder and why; the
// program then ends without reading or writing anything in it. A folder
// that cannot be made is no refusal here: the main window reports it.
std::optional<QString> refusal();

// A data folder without the version marker holds an items file of an
// installation that predates the marker: the marker is written with
// `versionText`, then that items file is deleted. A marker that exists is
// never rewritten and its content never looked at. A marker that cannot be
// written throws IoError and the items file stays: deleting it without the
// marker would delete the found products again at every start.
void applyVersionMarker(const QString& folder, const QByteArray& versionText);

} // namespace quobex::DataFolder
