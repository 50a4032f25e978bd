#include "accounts/ModuloPrivacy.h"
