#pragma once

#include "FORMBaseCadastro.h"
#include "kvFormCadastro.h"

class QCompleter;
class QGroupBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupConstante;
class TkvDateEdit;
class TkvGradeDetalhe;
class TkvMemo;
class TkvTextEdit;
class TdmGXR_CDP;

// "Cadastro de Solicitação": a new issue (group, subject, recipient, description) or the
// issue being followed, with its history of comments. A subject with a default attendant
// fixes the recipient.
class TFGXR_CDP_Cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_CDP_Cadastro(QObject *poDono);

    QGroupBox *grIdentificacao;
    TkvTextEdit *edIDPendencia;
    TkvTextEdit *edDHSolicitacao;
    TkvTextEdit *edNomeSolicitante;
    TkvTextEdit *edDescStatus;
    TkvComboBoxLookup *edIDGrupo;
    TkvComboBoxLookup *edIDGrupoAssunto;
    TkvTextEdit *edClassificacao;
    TkvTextEdit *edNomeAtend;
    TkvComboBoxLookup *edIDResponsavel;
    TkvMemo *edDescricaoSolicitacao;
    TkvComboBoxLookupConstante *edConsPrioridade;
    TkvDateEdit *edDtLimite;
    TkvMemo *edObservacoes;
    QGroupBox *grDetalhes;
    TkvTextEdit *edIDPendenciaAnterior;
    TkvGradeDetalhe *grHistorico;

protected:
    void _preparaTela() override;
    bool eventFilter(QObject *poObjeto, QEvent *pEvento) override;

private:
    TdmGXR_CDP *Modulo() const;
    bool Incluindo() const { return TipoAcao() == tacIncluir; }
    void GrupoEscolhido();
    void AssuntoEscolhido();
    void CarregaClassificacoes();

    QCompleter *FpClassificacoes;
};

// "Inclusão de Comentário na Solicitação": the new status and the comment.
class TFGXR_CDP_CadastroComentario : public TFkvFormCadastro {
    Q_OBJECT
public:
    explicit TFGXR_CDP_CadastroComentario(QWidget *pPai = nullptr);
    TkvComboBoxLookupConstante *edConsStatusComentario;
    TkvMemo *edDescricaoComentario;
};
