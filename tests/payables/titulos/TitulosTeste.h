#pragma once
// João's session on a fresh demo copy (TSessaoFinanceiroTeste) with what the payable titles
// need: the titles' menu entry for his group, a supplier (9001), a slip type with numbered
// documents and supplier payees (9101) and an advance type (9102).
#include "SessaoFinanceiroTeste.h"

class TTitulosTeste : public TSessaoFinanceiroTeste {
protected:
    void SetUp() override
    {
        TSessaoFinanceiroTeste::SetUp();
        // The demo's titles go, and their numbers start again: the tests count what they
        // store and read the numbers it takes.
        Banco("DELETE FROM gxr.fin_titulo;"
              "SELECT setval(s, 1, false) FROM unnest(array['gxr.seq_fin_titulo', 'gxr.seq_fin_titulodocumento', "
              "'gxr.seq_fin_titulovencimento', 'gxr.seq_fin_titulovencvlextra']) s");
        Banco("INSERT INTO gxr.glb_menu (codmenu, codmenupai, ordem, constipo, descrmenu, comando) "
              "VALUES (9601, 851, 90, 55, 'Títulos a Pagar', 'TdmFIN_Titulo');"
              "INSERT INTO gxr.glb_menuusuario (codmenu, codusuario) VALUES (9601, 11);"
              "INSERT INTO gxr.glb_pessoa (codpessoa, nome, documento) VALUES (9001, 'Papelaria Central Ltda', '12.345.678/0001-95');"
              "INSERT INTO gxr.glb_fornecedor (codfornecedor) VALUES (9001);"
              "INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constpfavorecido, constipopagamento) "
              "VALUES (9101, 'Boleto de fornecedor', 60, 400);"
              "INSERT INTO gxr.fin_tipodocumento (codtipodocumento, descrtipodocumento, constipodebito, constpfavorecido, "
              "conspermiterecebimento) VALUES (9102, 'Adiantamento a funcionário', 119, 65, 0)");
    }
};
