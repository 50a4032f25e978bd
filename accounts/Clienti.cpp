#include "accounts/Clienti.h"
