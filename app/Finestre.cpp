/*
 * Has each area register how its screens open, one call per area, then connects the till to the
 * fiscal printer.
 */
#include "app/Finestre.h"

#include "accounts/screens/FinestreClienti.h"
#include "documents/screens/FinestreDocumenti.h"
#include "fiscal/screens/StampanteFiscale.h"
#include "labels/screens/FinestreEtichette.h"
#include "pos/screens/FinestreCassa.h"
#include "purchasing/screens/FinestreAcquisti.h"
#include "reports/screens/FinestreStampe.h"
#include "stock/screens/FinestreMagazzino.h"
#include "tables/screens/FinestreTabelle.h"

void RegistraFinestre()
{
    RegistraFinestreMagazzino();
    RegistraFinestreAcquisti();
    RegistraFinestreClienti();
    RegistraFinestreTabelle();
    RegistraFinestreEtichette();
    RegistraFinestreDocumenti();
    RegistraFinestreCassa();
    RegistraFinestreStampe();
    // Comes after every area has registered its screens.
    CollegaMisuratoreCassa();
}
