/*
 * Registers the table windows with the opening mechanism: the categories screen as a created
 * screen, the code table and the serial-number picker as modal dialogs that run to completion, and
 * only the picker returns a value, the chosen IMEI.
 */
#include "tables/screens/FinestreTabelle.h"

#include "tables/Descrittori.h"
#include "tables/screens/Catego.h"
#include "tables/screens/GestMatr.h"
#include "ui/Apertura.h"
#include "ui/screens/TabellaAnagrafica.h"

void RegistraFinestreTabelle()
{
    RegistraCreazione(Finestra::Categorie, CreaSchermata<Catego>);
    RegistraFinestra(Finestra::TabellaCodici, [](QWidget* padre, const QString& nome) {
        TabellaAnagrafica tabella(*Descrittore(nome), padre);
        tabella.exec();
        return QString();
    });
    RegistraFinestra(Finestra::Matricole, [](QWidget* padre, const QString& codice) {
        GestMatr matricole(codice, padre);
        matricole.exec();
        return matricole.scelta();
    });
}
