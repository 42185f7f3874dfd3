#pragma once

// WQM's report sub-menus: the menu entries (WQM's own, in glb_menu) whose reports the
// "Relatórios" button of each kind of screen offers. An entry without reports below it
// leaves the button hidden.
constexpr int CiMenuRelatoriosPainel = 790;       // managers, processes, perspectives
constexpr int CiMenuRelatoriosIndicador = 791;
constexpr int CiMenuRelatoriosMedicao = 792;
constexpr int CiMenuRelatoriosVersoes = 793;      // the version history
