/*
 * Registers FClienti as the screen created for Finestra::Clienti.
 */
#include "accounts/screens/FinestreClienti.h"

#include "accounts/screens/FClienti.h"
#include "ui/Apertura.h"

void RegistraFinestreClienti()
{
    RegistraCreazione(Finestra::Clienti, CreaSchermata<FClienti>);
}
