// The tests' start: a headless toolkit, fresh folders and the seams on.
#include "seams/TestSeams.h"
#include "platform/Application.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace plat::testing {

// Each call makes a new temporary root holding data and config folders, and points the XDG data
// and config variables at them, so standard locations resolve inside it. Earlier roots stay alive
// in the static vector until the process exits; the root's path is returned.
std::string useFreshFolders()
{
    // Removed when the tests end.
    static std::vector<std::unique_ptr<QTemporaryDir>> folders;
    auto dir = std::make_unique<QTemporaryDir>();
    const QString root = dir->path();
    QDir(root).mkpath(QStringLiteral("data"));
    QDir(root).mkpath(QStringLiteral("config"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(root + QStringLiteral("/data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    folders.push_back(std::move(dir));
    return root.toStdString();
}

// The offscreen platform is used unless one was already chosen. Seams and folders are set before
// the Runtime is built, so the program starts with them in place.
int runTests(int& argc, char** argv, const std::function<int()>& runAll)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    enable();
    useFreshFolders();
    Runtime runtime(argc, argv);
    return runAll();
}

} // namespace plat::testing
