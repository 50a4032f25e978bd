#include "purchasing/screens/FinestreAcquisti.h"

#include "purchasing/screens/Acquisto.h"
#include "ui/Apertura.h"

void RegistraFinestreAcquisti()
{
    RegistraFinestra(Finestra::CaricoArticolo, [](QWidget* padre, const QString& codice) {
        Acquisto carico(padre);
        carico.RicArt(codice);
        carico.exec();
        return QString();
    });
    // The goods receipt keeps its header for the next opening only while the user works on.
    SuAvviso(Avviso::RitornoAlMenu, [] { Acquisto::DimenticaTestata(); });
}
