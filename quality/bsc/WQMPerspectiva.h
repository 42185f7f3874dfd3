/*
 * Declares a data module with its search and edit forms; the module hands the form classes to its
 * base, and each form is built with its owner as the only argument.
 */
#pragma once

#include "FORMBaseCadastro.h"
#include "FORMBasePesquisa.h"
#include "KOVADMTela.h"

class TkvTextEdit;
class TWQMEditorCor;

// "Perspectiva": the scorecard's perspectives, each with a colour (PKGWQM.PERSPECTIVACAD).
class TdmWQM_perspectiva : public T_dmGeral {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdmWQM_perspectiva(QObject *AOwner = nullptr);
    ~TdmWQM_perspectiva() override;

protected:
    void PreencheParametros() override;
};
// Null until a module runs PreencheParametros, and null again once the module it points to is
// destroyed.
extern TdmWQM_perspectiva *dmWQM_perspectiva;

class TFWQM_perspectiva : public T_FormPesquisa {
    Q_OBJECT
public:
    explicit TFWQM_perspectiva(QObject *poDono);
};

class TFWQM_perspectiva_cadastro : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFWQM_perspectiva_cadastro(QObject *poDono);

    TkvTextEdit *edCodPerspectiva;
    TkvTextEdit *edNomePerspectiva;
    TWQMEditorCor *edCodigoCor;
};
