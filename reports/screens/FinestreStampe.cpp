/*
 * Registers the Stampe dialog as the screen created for Finestra::Stampe.
 */
#include "reports/screens/FinestreStampe.h"

#include "reports/screens/Stampe.h"
#include "ui/Apertura.h"

void RegistraFinestreStampe()
{
    RegistraCreazione(Finestra::Stampe, CreaSchermata<stampe>);
}
