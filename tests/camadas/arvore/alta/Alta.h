/*
 * Derives an empty type from TBaixa, so it needs Baixa.h.
 */
#pragma once
#include "Baixa.h"
class TAlta : public TBaixa {};
