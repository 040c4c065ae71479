/*
 * Finds the program's data folder, either the one given to usePath or a default under the
 * platform's app-data folder, and builds paths of files in it. The chosen path is held in a single
 * static shared by every call.
 */
#include "quobex/core/files/DataFolder.h"

#include "platform/SaveFile.h"
#include "platform/SpecialFolders.h"
#include "quobex/core/config/DataFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quobex::DataFolder {

namespace {

QString& chosenPath()
{
    static QString chosen;
    return chosen;
}

} // namespace

void usePath(const QString& folder)
{
    // An empty folder brings back the default. Any other is made absolute and cleaned, so it has
    // no trailing separator.
    QString path = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    chosenPath() = path;
}

QString pathWithoutSeparator()
{
    if (!chosenPath().isEmpty())
        return chosenPath();
    return platform::SpecialFolderPath(platform::kAppDataFolder) + QLatin1Char('/') + DataFiles::kFolderName;
}

QString path()
{
    return pathWithoutSeparator() + QLatin1Char('/');
}

QString file(const QString& name)
{
    return path() + name;
}

std::optional<QString> refusal()
{
    const std::optional<platform::FolderProblem> problem = platform::PrepareOwnFolder(pathWithoutSeparator());
    // A folder that cannot be created is not reported here; any other problem gives a message.
    if (!problem || problem->kind == platform::FolderProblem::Kind::CannotCreate)
        return std::nullopt;
    return platform::FolderProblemMessage(path(), *problem);
}

// Runs only while the marker is missing. If writing the marker throws, the items file is left in
// place.
void applyVersionMarker(const QString& folder, const QByteArray& versionText)
{
    const QString marker = folder + DataFiles::kVersionMarker;
    if (QFileInfo::exists(marker))
        return;
    platform::SaveFile::write(marker, versionText);
    QFile::remove(folder + DataFiles::kItems);
}

} // namespace quobex::DataFolder
