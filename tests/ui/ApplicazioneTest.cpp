#include "tests/support/StampaQt.h"
#include "db/Database.h"
#include "tests/support/ArchivioDiProva.h"
#include "tests/support/DialoghiScriptati.h"
#include "tests/ui/ErroreAttraversoQt.h"
#include "ui/Applicazione.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using ErroreAlConfine = ArchivioDiProva;

// An error of the database that answers (here a table that does not exist) ends the clerk's
// action, not the program: the rest of the handler does not run, the window stays, and the
// lamp is told the archive is still there.
TEST_F(ErroreAlConfine, AnErrorOfALiveDatabaseIsToldAndTheActionStops)
{
    QDialog finestra;
    auto* b = new QPushButton(QStringLiteral("REGISTRA"), &finestra);
    bool finita = false;
    QObject::connect(b, &QPushButton::clicked, &finestra, [&] {
        Esegui(QStringLiteral("INSERT INTO tabella_che_non_esiste (Codice) VALUES (?)"), {QStringLiteral("A")});
        finita = true;
    });
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra));
    QSignalSpy stato(StatoArchivio::istanza(), &StatoArchivio::cambiato);
    DialoghiScriptati d;
    {
        const ErroreAttraversoQt errore;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    ASSERT_EQ(d.messaggi.size(), 1);
    EXPECT_TRUE(d.messaggi[0].startsWith(QStringLiteral("ERRORE DELL'ARCHIVIO: L'OPERAZIONE NON E' STATA ESEGUITA.\n")))
        << d.messaggi[0].toStdString();
    EXPECT_FALSE(finita);
    EXPECT_TRUE(finestra.isVisible());
    ASSERT_EQ(stato.count(), 1);
    EXPECT_TRUE(stato[0][0].toBool());
    EXPECT_TRUE(ConnessioneViva());

    // the same event loop goes on serving the window
    QObject::disconnect(b, nullptr, &finestra, nullptr);
    QObject::connect(b, &QPushButton::clicked, &finestra, [&] { finita = true; });
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(finita);
    EXPECT_EQ(d.messaggi.size(), 1);
}
