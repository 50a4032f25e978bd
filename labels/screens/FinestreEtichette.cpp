/*
 * Registers the vendors screen's creation, and an article-label window that asks for copies and
 * prints them, always returning an empty string.
 */
#include "labels/screens/FinestreEtichette.h"

#include "labels/screens/Form3.h"
#include "labels/screens/Venditore.h"
#include "ui/Apertura.h"

void RegistraFinestreEtichette()
{
    RegistraCreazione(Finestra::Venditori, CreaSchermata<Venditore>);
    RegistraFinestra(Finestra::EtichetteArticolo, [](QWidget*, const QString& codice) {
        EtichetteArticoloQL(codice);
        return QString();
    });
}
