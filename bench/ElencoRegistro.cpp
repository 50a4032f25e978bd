// The register browser's listing in a process of its own, so that its peak memory is its own:
// zeda_elenco CARTELLA RIGHE fills the archive of CARTELLA with a register of RIGHE rows on its
// first run (the same archive zeda_registro makes); every later run opens "Movimenti magazzino"
// on the whole register of every store, goes to its first row and back to its last, and prints
// the rows listed, the seconds and the peak resident memory before and after. With --elenco it
// reads every row into memory instead, as the browser held them before.
#include "bench/RegistroCasuale.h"

#include "core/Sessione.h"
#include "db/Database.h"
#include "stock/CercaMovimenti.h"
#include "stock/screens/Movime.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList argomenti = app.arguments();
    if (const std::optional<int> fine = PreparaRegistroDiProva("zeda_elenco", argomenti))
        return *fine;
    const bool elenco = argomenti.contains(QStringLiteral("--elenco"));

    Movime f;
    f.impostaNegozio(TuttiINegozi);
    f.resize(1280, 1024);
    const double prima = PiccoMemoriaMb();
    QElapsedTimer tempo;
    tempo.start();
    qsizetype elencate = 0;
    if (elenco) {
        CriteriMovimenti tutte;
        tutte.dal = QDate(1900, 1, 1);
        elencate = CercaMovimenti(tutte).size();
    } else {
        f.show();
        static_cast<QLineEdit*>(f.campo(QStringLiteral("Dal:")))->setText(QStringLiteral("01/01/1900"));
        static_cast<QLineEdit*>(f.campo(QStringLiteral("Al:")))->clear();
        f.cerca();
        QApplication::processEvents();
        f.griglia()->scrollToTop();
        QApplication::processEvents();
        f.griglia()->scrollToBottom();
        QApplication::processEvents();
        elencate = f.conteggio()->text().toLongLong();
    }
    std::printf("%lld righe elencate%s: %.2f s, picco %.0f MB (%.0f MB prima dell'elenco)\n", qlonglong(elencate),
                elenco ? " (tutte in memoria)" : "", tempo.nsecsElapsed() / 1e9, PiccoMemoriaMb(), prima);
    return 0;
}
