#pragma once

#include <QStringList>
#include <QTimer>

// Closes, as a user would, every modal window that a screen opens with exec() while this
// lives, and remembers their names in the order they opened.
class FinestreModali {
public:
    FinestreModali();
    QStringList aperte;

private:
    QTimer timer_;
};
