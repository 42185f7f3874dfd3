#include "Alta.h"
#include "ui_TelaAlta.h"
