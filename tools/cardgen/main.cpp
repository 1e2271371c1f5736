// ukisomi_cardgen PICTURE_DIR ICON_DIR: draws a card picture for every poem and the green
// slot's picture into PICTURE_DIR, and ukisomi.ico with its PNG companions into ICON_DIR. The
// pictures' names and the icon's sizes come from the build (CMakeLists.txt).
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

#include "game/PoemData.h"
#include "tools/cardgen/CardPainter.h"
#include "tools/cardgen/IcoFile.h"
#include "tools/cardgen/IconPainter.h"

#if !defined(UKISOMI_CARD_PICTURE_PREFIX) || !defined(UKISOMI_CARD_PICTURE_SUFFIX) || \
    !defined(UKISOMI_GREEN_PICTURE) || !defined(UKISOMI_ICON_SIZES)
#error "the build defines the picture names and icon sizes (the top and the tool's CMakeLists.txt)"
#endif

namespace {

// Writes through a temporary file, so that a failed run leaves no half-written output.
void Save(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    }
}

QByteArray Png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw std::runtime_error("cannot encode a PNG image");
    return bytes;
}

void MakeDir(const QString& dir) {
    if (!QDir().mkpath(dir)) throw std::runtime_error("cannot create " + dir.toStdString());
}

void WriteCards(const QDir& dir) {
    const auto poems = game::PromptPoems();
    for (std::size_t n = 0; n < poems.size(); ++n) {
        const auto lower = game::LowerPhrase(poems[n]);
        const QString name =
            QStringLiteral(UKISOMI_CARD_PICTURE_PREFIX "%1" UKISOMI_CARD_PICTURE_SUFFIX).arg(n);
        Save(dir.filePath(name), Png(cardgen::DrawCard(lower)));
    }
    Save(dir.filePath(QStringLiteral(UKISOMI_GREEN_PICTURE)), Png(cardgen::DrawGreen()));
}

// The .ico holds the 8-bit images first, then the 32-bit ones, each run largest first. The
// 8-bit images serve displays of 256 colours, which predate 256-pixel icons: that size has none.
void WriteIcons(const QDir& dir) {
    std::vector<int> sizes = {UKISOMI_ICON_SIZES};
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    std::vector<QImage> icons;
    for (const int size : sizes) icons.push_back(cardgen::DrawIcon(size));
    std::vector<cardgen::IcoImage> images;
    for (const QImage& icon : icons)
        if (icon.width() < 256) images.push_back({icon, 8});
    for (const QImage& icon : icons) {
        images.push_back({icon, 32});
        Save(dir.filePath(QStringLiteral("ukisomi-%1.png").arg(icon.width())), Png(icon));
    }
    Save(dir.filePath(QStringLiteral("ukisomi.ico")), cardgen::EncodeIco(images));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: ukisomi_cardgen PICTURE_DIR ICON_DIR\n");
        return 2;
    }
    // Drawing needs no display; run anywhere unless told otherwise.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        const QString pictures = QString::fromLocal8Bit(argv[1]);
        const QString icons = QString::fromLocal8Bit(argv[2]);
        MakeDir(pictures);
        MakeDir(icons);
        WriteCards(QDir(pictures));
        WriteIcons(QDir(icons));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "ukisomi_cardgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
