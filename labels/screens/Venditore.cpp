/*
 * Adds to the operators table a button that prints one badge per operator: the operators are read
 * from the archive, the user picks a printer or PDF file, the sheet question is shown, and the
 * badges print with the description of the session's point-of-sale warehouse.
 */
#include "labels/screens/Venditore.h"

#include "core/Sessione.h"
#include "labels/StampaEtichette.h"
#include "labels/Tesserini.h"
#include "labels/screens/Form3.h"
#include "ui/EseguitoSuArchivio.h"
#include "tables/Descrittori.h"
#include "ui/Controlli.h"
#include "ui/Dialoghi.h"

#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

Venditore::Venditore(QWidget* parent) : TabellaAnagrafica(*Descrittore(QStringLiteral("Venditore")), parent)
{
    QPushButton* stampa = Pulsante(QStringLiteral("STAMPA CODICI A BARRE"), this);
    connect(stampa, &QPushButton::clicked, this, &Venditore::stampaTesserini);
    zonaExtra()->addWidget(stampa);
}

void Venditore::stampaTesserini()
{
    QList<Operatore> operatori;
    // Stops when the read fails or finds no operators, before any printer is asked for.
    if (!EseguitoSuArchivio(QStringLiteral("LA LETTURA DEGLI OPERATORI"), [&] { operatori = OperatoriPerTesserini(); }) || operatori.isEmpty())
        return;
    QPrinter stampante(QPrinter::HighResolution);
    if (!ScegliStampante(stampante, this))
        return;
    const int n = int(operatori.size());
    ShowChoice(DomandaFogli(n, FogliNecessari(n, FormatoPredefinito()), NomeStampante(stampante)), QStringLiteral("1"));
    const Sessione& s = sessione();
    StampaTesserini(stampante, operatori, s.magazzino(s.posizionePV()).Descrizione);
}
