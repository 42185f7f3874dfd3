#include "Alta.h"
