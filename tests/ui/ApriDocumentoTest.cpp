/*
 * Tests the document opener. When the desktop's xdg-open exits with an error or is missing,
 * ApriDocumento returns false and shows one message holding the file's native path; when it
 * succeeds, it returns true and says nothing. The opener helper writes a small shell script
 * exiting with a given status, and the test points PATH at one folder per case. PATH and the
 * previous Apritore are saved first and restored at the end.
 */
#include "pdf/ApriDocumento.h"
#include "tests/support/DialoghiScriptati.h"
#include "ui/ApriDocumento.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The desktop's opener replaced by a script ending as the real one does.
void opener(const QString& cartella, int uscita)
{
    // The folder is created first, so the script can be written into it.
    QDir().mkpath(cartella);
    QFile script(cartella + QStringLiteral("/xdg-open"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\nexit %1\n").arg(uscita).toUtf8());
    script.close();
    // The owner-execute bit is needed for the script to be run when it is found on PATH.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

TEST(ApriDocumento, WhenNoViewerOpensTheFileTheClerkIsToldWhereItWasWritten)
{
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("STAMPA.pdf"));
    QFile(pdf).open(QIODevice::WriteOnly);
    const QByteArray percorsoPrima = qgetenv("PATH");
    const Apritore prima = ImpostaApriDocumento({});
    InstallaApriDocumento();
    DialoghiScriptati dialoghi;

    // No application for the file (the opener's status 3), and no opener at all.
    opener(cartella.filePath(QStringLiteral("nessuna")), 3);
    // The "vuota" folder stays empty, so no xdg-open can be found on PATH.
    QDir().mkpath(cartella.filePath(QStringLiteral("vuota")));
    for (const char* dove : {"nessuna", "vuota"}) {
        dialoghi.messaggi.clear();
        qputenv("PATH", cartella.filePath(QString::fromLatin1(dove)).toLocal8Bit());
        EXPECT_FALSE(ApriDocumento(pdf)) << dove;
        ASSERT_EQ(dialoghi.messaggi.size(), 1) << dove;
        // The path is compared in native separators, as the clerk would see it.
        EXPECT_TRUE(dialoghi.messaggi[0].contains(QDir::toNativeSeparators(pdf))) << dialoghi.messaggi[0].toStdString();
    }
    // A viewer took it: nothing to say.
    dialoghi.messaggi.clear();
    opener(cartella.filePath(QStringLiteral("visore")), 0);
    qputenv("PATH", cartella.filePath(QStringLiteral("visore")).toLocal8Bit());
    EXPECT_TRUE(ApriDocumento(pdf));
    EXPECT_TRUE(dialoghi.messaggi.isEmpty());

    // PATH is restored for the tests that run after this one.
    qputenv("PATH", percorsoPrima);
    ImpostaApriDocumento(prima);
}
