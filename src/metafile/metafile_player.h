#pragma once

// What the WMF and EMF players have in common: how the picture's size and the mapping
// onto it are chosen, and the two passes every file is played in (first measuring and
// checking everything, then drawing).

#include "metafile_gdi.h"

#include <QByteArray>
#include <QImage>

#include <memory>
#include <optional>

namespace metafile {

struct Layout {
    QSize size{1, 1};
    QTransform base; // device units to picture pixels
    PageRules rules;
    QPointF windowOrg{0, 0};
    QPointF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QPointF viewportExt{1, 1};
};

// A picture of `natural` pixels, scaled down to fit maxSide when larger; base maps the
// natural rectangle from (0, 0) exactly onto the picture.
Layout fitted(QSizeF natural, int maxSide);

class Player {
public:
    virtual ~Player() = default;
    // The layout the header decides on its own, if it does.
    [[nodiscard]] virtual std::optional<Layout> headerLayout(int maxSide) const = 0;
    // Where the measuring pass draws when the header decides nothing.
    [[nodiscard]] virtual Layout measuringLayout() const { return {}; }
    virtual void play(Device& device) const = 0;
};

std::unique_ptr<Player> makeWmfPlayer(const QByteArray& bytes);
std::unique_ptr<Player> makeEmfPlayer(const QByteArray& bytes);
bool looksLikeEmf(const QByteArray& bytes);

// renderMetafile with another side limit.
QImage renderMetafileWithin(const QByteArray& bytes, int maxSide);

} // namespace metafile
