/*
 * Paints the project tree's icons once, at construction, and hands them out by index, so no image
 * files are needed.
 */
#include "forms/treeimagelist.h"

#include <QPainter>
#include <QPixmap>

namespace zoltwin {

namespace {

// Folders for the project and groups, sheets for files; a lock mark for
// nodes with settings of their own.
QIcon draw(bool folder, bool open, bool locked, bool generated) {
    QPixmap pm(16, 16);
    // A new pixmap has undefined contents, so it must be cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    if (folder) {
        p.setBrush(open ? QColor(255, 230, 140) : QColor(230, 190, 80));
        p.drawRect(1, 4, 13, 9);
        p.drawRect(1, 2, 5, 2);
    } else {
        p.setBrush(generated ? QColor(200, 230, 255) : Qt::white);
        p.drawRect(3, 1, 10, 13);
        p.drawLine(5, 5, 11, 5);
        p.drawLine(5, 8, 11, 8);
        p.drawLine(5, 11, 9, 11);
    }
    // Drawn last so that the mark lies over the corner of the folder or sheet.
    if (locked) {
        p.setBrush(QColor(200, 0, 0));
        p.drawEllipse(9, 9, 6, 6);
    }
    return QIcon(pm);
}

}  // namespace

// Each Index value below kCount needs an entry here; one left out would give an empty icon.
TTreeImageList::TTreeImageList() {
    m_icons[PROJECT_OPEN] = draw(true, true, false, false);
    m_icons[PROJECT_CLOSED] = draw(true, false, false, false);
    m_icons[OPEN_GROUP_UNLOCKED] = draw(true, true, false, false);
    m_icons[CLOSED_GROUP_UNLOCKED] = draw(true, false, false, false);
    m_icons[OPEN_GROUP_LOCKED] = draw(true, true, true, false);
    m_icons[CLOSED_GROUP_LOCKED] = draw(true, false, true, false);
    m_icons[FILE_UNLOCKED] = draw(false, false, false, false);
    m_icons[FILE_LOCKED] = draw(false, false, true, false);
    m_icons[GENERATED_FILE] = draw(false, false, false, true);
}

// An index outside 0 to 8, such as -1 or kCount itself, gives the plain file icon instead of
// reading outside the array.
const QIcon& TTreeImageList::Icon(int index) const {
    return m_icons[static_cast<std::size_t>(index >= 0 && index < kCount ? index : FILE_UNLOCKED)];
}

}  // namespace zoltwin
