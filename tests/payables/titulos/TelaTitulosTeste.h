#pragma once
// The payable titles' list open offscreen as João (group OPERAÇÕES, company 1) on a fresh copy
// of the demo, with the title's form driven as a clerk would.
#include "CadastroTeste.h"

#include "LinhaBoletoTeste.h"
#include "FIN_Titulo.h"
#include "FIN_Titulo_Cadastro.h"
#include "KOVALookupComboBox.h"
#include "kvEditControls.h"
#include "kvGradeDetalhe.h"

struct TTitulos : TCadastro {
    TTitulos() : TCadastro("TdmFIN_Titulo", "joao", 3) { P.dm->SetEmpresaSelecionada(1); }
    TdmFIN_Titulo *Modulo() const { return qobject_cast<TdmFIN_Titulo *>(pModulo); }
    bool NaForma(QAction *pAcao, const std::function<void(TFFIN_Titulo_Cadastro &)> &pNaForma)
    {
        return ComJanela<TFFIN_Titulo_Cadastro>([pAcao] { pAcao->trigger(); }, pNaForma);
    }
    // The demo's slip (type 1, supplier 2) with its number, typed in a new title's header.
    static void CabecalhoBoleto(TFFIN_Titulo_Cadastro &F, const QString &psNumero)
    {
        F.edCodTipoDocumento->SetEditValue(1);
        F.edCodPessoa->SetEditValue(2);
        F.edNumeroDocumento->setText(psNumero);
    }
    // What is stored of the titles with the number: "count|payee:nominal:row value:
    // classification:cost centre:instalment:value:due date,...".
    QString Guardado(const QString &psNumero = QStringLiteral("7001")) const
    {
        return Psql(QStringLiteral(
                        "SELECT (SELECT count(*) FROM gxr.fin_titulo WHERE numerodocumento = '%1') || '|' || "
                        "coalesce((SELECT string_agg(concat_ws(':', t.codpessoa, t.nominal, r.valor, r.codclassificacao, "
                        "r.codccusto, v.parcela, v.valor, to_char(v.dtvencimento, 'YYYY-MM-DD')), ',' ORDER BY v.parcela) "
                        "FROM gxr.fin_titulo t JOIN gxr.fin_titulovalor r USING (codtitulo) "
                        "JOIN gxr.fin_titulovencimento v USING (codtitulo) WHERE t.numerodocumento = '%1'), '-')")
                        .arg(psNumero));
    }
};
