/*
 * Every 10 ms, from construction on, rejects whichever QDialog is the active modal widget and
 * appends its objectName to aperte.
 */
#include "tests/support/FinestreModali.h"

#include <QApplication>
#include <QDialog>

FinestreModali::FinestreModali()
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (auto* finestra = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            aperte << finestra->objectName();
            finestra->done(QDialog::Rejected);
        }
    });
    timer_.start();
}
