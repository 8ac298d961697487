// Writes the pictures the program ships with: the eye picture under the
// workspace, the toolbar pictures and the application icon. Everything is
// drawn here, deterministically, so the files can be regenerated and compared
// byte for byte.
//
//   make_assets <output-root>

#include "assets.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool save(const QImage& image, const QString& path, const char* format)
{
    if (!image.save(path, format)) {
        std::fprintf(stderr, "make_assets: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_assets <output-root>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    if (!root.mkpath(QStringLiteral("data")) || !root.mkpath(QStringLiteral("resources/icons"))) {
        std::fprintf(stderr, "make_assets: cannot create directories under %s\n", argv[1]);
        return 1;
    }

    bool ok = save(drawEyePicture(), root.filePath(QStringLiteral("data/augen.bmp")), "BMP");

    const QDir icons(root.filePath(QStringLiteral("resources/icons")));
    for (const ToolbarIcon& icon : toolbarIcons()) {
        for (int size : {16, 32}) {
            ok = save(icon.draw(size), icons.filePath(QStringLiteral("%1-%2.png").arg(icon.name).arg(size)),
                      "PNG")
                 && ok;
        }
    }
    for (int size : {16, 32, 48, 256}) {
        ok = save(drawAppIcon(size), icons.filePath(QStringLiteral("duocula-%1.png").arg(size)), "PNG")
             && ok;
    }
    return ok ? 0 : 1;
}
