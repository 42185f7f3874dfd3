#include "Baixa.h"
#include "Alta.h"
#include <QString>
#include "ui_TelaAlta.h"
#include "Pkgalta.h"
