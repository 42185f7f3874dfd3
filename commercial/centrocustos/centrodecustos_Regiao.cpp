#include "centrodecustos_Regiao.h"

#include "kvDialogoItem.h"

#include "KOVALookupComboBox.h"
#include "KOVAMensagem.h"
#include "kvOracleDataSet.h"

#include <QPushButton>

TFCTCL_centrosdeCustos_Regiao::TFCTCL_centrosdeCustos_Regiao(TkvOracleDataSet *poRegioes, int piAcao,
                                                             const QString &psNomeObjeto)
    : edRegiao(new TkvComboBoxLookup)
    , btnConfirmar(new QPushButton(piAcao == 2 ? QStringLiteral("Excluir") : QStringLiteral("Incluir")))
    , btnCancelar(new QPushButton(QStringLiteral("Cancelar")))
    , FpRegioes(poRegioes)
    , FiAcao(piAcao)
{
    setObjectName(QStringLiteral("FCTCL_centrosdeCustos_Regiao"));
    setWindowTitle((piAcao == 2 ? QStringLiteral("Excluindo ") : QStringLiteral("Incluindo ")) + psNomeObjeto);
    edRegiao->setObjectName(QStringLiteral("edRegiao"));
    edRegiao->setMinimumWidth(320);
    edRegiao->SetSessaoORCL(poRegioes->Session());
    edRegiao->SetSQLText(QStringLiteral("SELECT r.CodRegiaoCompra AS Codigo, r.Descricao FROM vw_cpro_regiaocompra r "
                                        "ORDER BY r.Descricao"));
    if (piAcao == 2) {
        edRegiao->Abrir(kvfaAbrir);
        edRegiao->SetEditValue(poRegioes->FieldByName(QStringLiteral("CODREGIAOCOMPRA")).AsVariant());
        edRegiao->SetSomenteLeitura(true);
    } else {
        // A region already linked is not offered again.
        edRegiao->SetGridRepeticao(poRegioes, QStringLiteral("CODREGIAOCOMPRA"));
        edRegiao->Abrir(kvfaAbrir);
    }
    kvMontaDialogoItem(this, QStringLiteral("Região de compra:"), edRegiao, btnConfirmar, btnCancelar);
    connect(btnConfirmar, &QPushButton::clicked, this, &TFCTCL_centrosdeCustos_Regiao::Confirma);
}

bool TFCTCL_centrosdeCustos_Regiao::Executa(TkvOracleDataSet *poRegioes, int piAcao, const QString &psNomeObjeto)
{
    TFCTCL_centrosdeCustos_Regiao LForm(poRegioes, piAcao, psNomeObjeto);
    return LForm.exec() == QDialog::Accepted;
}

void TFCTCL_centrosdeCustos_Regiao::Confirma()
{
    try {
        if (FiAcao == 2) {
            FpRegioes->Delete();
        } else {
            if (edRegiao->EditValue().isNull()) {
                TFkvMensagem::Aviso(windowTitle(), QString(), QStringLiteral("Informe a região de compra."));
                return;
            }
            FpRegioes->Append();
            FpRegioes->FieldByName(QStringLiteral("CODREGIAOCOMPRA")).SetValue(edRegiao->EditValue());
            FpRegioes->FieldByName(QStringLiteral("DESCRICAO")).SetValue(edRegiao->Texto());
            FpRegioes->Post();
        }
        accept();
    } catch (const std::exception &E) {
        if (FpRegioes->State() != dsBrowse)
            FpRegioes->Cancel();
        TFkvMensagem::ErroSistema(windowTitle(), E);
    }
}
