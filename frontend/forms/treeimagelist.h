// The nine images of the project tree.
#pragma once

#include <QIcon>

#include <array>

namespace zoltwin {

class TTreeImageList {
public:
    enum Index {
        PROJECT_OPEN, PROJECT_CLOSED, OPEN_GROUP_UNLOCKED, CLOSED_GROUP_UNLOCKED, OPEN_GROUP_LOCKED,
        CLOSED_GROUP_LOCKED, FILE_UNLOCKED, FILE_LOCKED, GENERATED_FILE, kCount
    };

    TTreeImageList();
    const QIcon& Icon(int index) const;

private:
    std::array<QIcon, kCount> m_icons;
};

}  // namespace zoltwin
