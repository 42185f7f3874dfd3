/*
 * Gives an empty base type that needs no other header.
 */
#pragma once
class TBaixa {};
