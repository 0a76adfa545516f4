// Draws every picture in assets/, stores it in the container the program
// expects, reads it back to check it, and lays all of them out on a
// contact sheet for a human to judge.
//
//   artgen --assets <assets dir> --work <scratch dir>
#include "canvas.h"
#include "catalog.h"
#include "icofile.h"
#include "quantize.h"
#include "sheet.h"
#include "verify.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QProcess>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <stdexcept>

namespace {

using namespace art;

// Debian's ImageMagick; Qt has no GIF writer. Named in full so a
// different `convert` on the PATH is never picked up.
const char *const kConvert = "/usr/bin/convert";

void save(const QString &file, const QByteArray &bytes)
{
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw std::runtime_error(("cannot write " + file).toStdString());
}

QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image))
        throw std::runtime_error(writer.errorString().toStdString());
    return bytes;
}

// A palette PNG: ImageMagick keeps the colour map of an opaque one, where it
// would quantize a true-colour picture afresh even with few enough colours.
QImage indexed(const Reduced &r, bool clear)
{
    QList<QRgb> table = r.palette;
    if (clear)
        table.append(qRgba(0, 0, 0, 0));
    QImage out(r.image.size(), QImage::Format_Indexed8);
    out.setColorTable(table);
    for (int y = 0; y < out.height(); ++y) {
        uchar *line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = r.image.pixel(x, y);
            line[x] = uchar(qAlpha(c) == 0 ? table.size() - 1 : r.palette.indexOf(c));
        }
    }
    return out;
}

void writeGif(const QImage &image, const QString &pngFile, const QString &gifFile)
{
    save(pngFile, encode(image, "png"));
    QProcess convert;
    convert.setProcessChannelMode(QProcess::ForwardedChannels);
    // Pictures with transparency still get their colour map rebuilt;
    // without dithering that leaves every pixel as it was.
    convert.start(QString::fromLatin1(kConvert), {pngFile, QStringLiteral("+dither"), QStringLiteral("-strip"), gifFile});
    if (!convert.waitForFinished(-1) || convert.exitStatus() != QProcess::NormalExit || convert.exitCode() != 0)
        throw std::runtime_error(("convert failed on " + pngFile).toStdString());
}

// Alpha either 0 or 255, and nothing at all for opaque pictures.
QImage prepared(const Picture &p, const QImage &drawn)
{
    if (p.transparent)
        return thresholdAlpha(drawn);
    QImage opaque = drawn.convertToFormat(QImage::Format_RGB32);
    return opaque.convertToFormat(QImage::Format_ARGB32);
}

struct Written {
    QString file;
    QImage expected;
    int colours = 0;
};

Written store(const Picture &p, const QImage &image, const QString &assets, const QString &work)
{
    Written w;
    w.file = QDir(assets).filePath(QString::fromLatin1(p.path));
    QDir().mkpath(QFileInfo(w.file).path());
    switch (p.container) {
    case Container::Jpeg:
        w.expected = image;
        save(w.file, encode(image.convertToFormat(QImage::Format_RGB32), "jpeg", 92));
        break;
    case Container::Icon: {
        // 255 so black stays free for the masked pixels.
        const Reduced r = reduceColours(image, 255, false);
        w.expected = r.image;
        w.colours = int(r.palette.size());
        save(w.file, iconFile(r.image, r.palette, 8));
        break;
    }
    case Container::Cursor: {
        const Reduced r = reduceColours(image, 2, false);
        for (QRgb c : r.palette)
            if (c != qRgb(0, 0, 0) && c != qRgb(255, 255, 255))
                throw std::runtime_error(std::string(p.path) + " uses colours other than black and white");
        w.expected = r.image;
        w.colours = 2;
        save(w.file, iconFile(r.image, {qRgb(0, 0, 0), qRgb(255, 255, 255)}, 1, p.hotSpot));
        break;
    }
    case Container::Gif: {
        // One palette slot goes to the transparent colour.
        const Reduced r = reduceColours(image, p.transparent ? 255 : 256, !p.transparent);
        w.expected = r.image;
        w.colours = int(r.palette.size());
        QString stem = QString::fromLatin1(p.path);
        stem.replace(QLatin1Char('/'), QLatin1Char('_'));
        writeGif(indexed(r, p.transparent), QDir(work).filePath(stem + QStringLiteral(".png")), w.file);
        break;
    }
    }
    return w;
}

} // namespace

int main(int argc, char **argv)
{
    // Text needs a GUI application, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Saves Qt's warning about a missing one; nothing is kept there.
        const QString runtime = QDir::temp().filePath(QStringLiteral("artgen-runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    }
    QGuiApplication app(argc, argv);
    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral("Draws the pictures in assets/."));
    args.addHelpOption();
    args.addOption({QStringLiteral("assets"), QStringLiteral("Folder to write the pictures to."), QStringLiteral("dir")});
    args.addOption({QStringLiteral("work"), QStringLiteral("Folder for scratch files and the contact sheet."),
                    QStringLiteral("dir")});
    args.process(app);
    if (!args.isSet(QStringLiteral("assets")) || !args.isSet(QStringLiteral("work")))
        args.showHelp(2);
    const QString assets = args.value(QStringLiteral("assets"));
    const QString work = QDir(args.value(QStringLiteral("work"))).filePath(QStringLiteral("pictures"));
    QDir().mkpath(work);

    QTextStream out(stdout);
    int failures = 0;
    std::vector<SheetItem> sheet;
    try {
        for (const Picture &p : catalog()) {
            const QImage drawn = p.draw();
            if (drawn.size() != QSize(p.width, p.height))
                throw std::runtime_error(std::string(p.path) + " drawn at the wrong size");
            const Written w = store(p, prepared(p, drawn), assets, work);
            QImage decoded;
            const QStringList problems = verifyFile(p, w.file, w.expected, &decoded);
            out << "wrote " << w.file << "  " << containerName(p.container) << ' ' << p.width << 'x' << p.height;
            if (w.colours)
                out << ", " << w.colours << " colours";
            out << ", " << QFileInfo(w.file).size() << " bytes\n";
            for (const QString &problem : problems)
                out << "  PROBLEM: " << problem << '\n';
            failures += int(problems.size());
            sheet.push_back({&p, decoded});
        }
        const QString sheetFile = QDir(work).filePath(QStringLiteral("../contact-sheet.png"));
        save(QDir::cleanPath(sheetFile), encode(contactSheet(sheet), "png"));
        out << "contact sheet " << QDir::cleanPath(sheetFile) << '\n';
        const QString zoomFile = QDir(work).filePath(QStringLiteral("../sprites-8x.png"));
        save(QDir::cleanPath(zoomFile), encode(zoomSheet(sheet, 8), "png"));
    } catch (const std::exception &e) {
        out.flush();
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    out.flush();
    if (failures) {
        std::fprintf(stderr, "artgen: %d problem(s) found when reading the pictures back\n", failures);
        return 1;
    }
    return 0;
}
