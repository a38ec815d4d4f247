// quellar-art: draws the game's pictures and synthesizes its sounds.
//   quellar-art <output-directory>

#include "icon.h"
#include "pictures.h"
#include "sounds.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Runs on build machines without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created after the platform variable is set so that variable takes effect; fonts and painting
    // below need this object.
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);

    const QStringList args = app.arguments();
    // The list includes the program name, so exactly one directory argument is accepted; anything
    // else exits with 2.
    if (args.size() != 2) {
        err << "usage: quellar-art <output-directory>\n";
        return 2;
    }
    const QDir outDir(args.at(1));
    // Creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(outDir.path())) {
        err << "cannot create " << outDir.path() << "\n";
        return 1;
    }

    // Falling back to some other font would silently change every picture.
    const QStringList families = QFontDatabase::families();
    // These are the families the pictures and the icon ask for by name.
    for (const char *family : {"DejaVu Sans", "DejaVu Sans Condensed", "DejaVu Serif"}) {
        if (!families.contains(QLatin1String(family))) {
            err << "font family missing: " << family << "\n";
            return 1;
        }
    }

    // Writing goes on after a failure, so every unwritable file is reported in one run.
    int failures = 0;
    for (const pictures::Picture &pic : pictures::allPictures()) {
        const QString path = outDir.filePath(pic.fileName);
        // Converts to non-premultiplied ARGB before saving as PNG.
        if (!pic.image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }

    // The desktop's icon is installed, not loaded by the game: its own folder.
    const QDir iconDir(outDir.filePath(QStringLiteral("icon")));
    // The result is not checked; if the folder is missing, each save below fails and is counted.
    QDir().mkpath(iconDir.path());
    for (const pictures::Picture &pic : icon::appIcons()) {
        const QString path = iconDir.filePath(pic.fileName);
        if (!pic.image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG")) {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }

    // The same rate feeds both synthesis and the WAV header, so the clips play at their intended
    // pitch and length.
    const int rate = sounds::kSampleRate;
    const struct {
        const char *name;
        std::vector<float> samples;
    } clips[] = {{"round1.wav", sounds::winJingle(rate)}, {"awwww.wav", sounds::lossAww(rate)}};
    for (const auto &clip : clips) {
        const QString path = outDir.filePath(QLatin1String(clip.name));
        if (!sounds::writeWav(path, clip.samples, rate)) {
            err << "cannot write " << path << "\n";
            ++failures;
        }
    }
    // Exits 0 only if every picture, icon and sound was written.
    return failures == 0 ? 0 : 1;
}
