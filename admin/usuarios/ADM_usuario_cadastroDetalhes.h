#pragma once

#include "FORMBaseCadastro.h"

class QDoubleSpinBox;
class TdmADM_Usuario;
class TkvCheckBox;
class TkvComboBoxLookup;
class TkvComboBoxLookupComum;
class TkvComboBoxLookupEmpresa;
class TkvComboBoxLookupTabela;
class TkvOracleDataSet;

// The small edit forms of what a user holds (one row of a detail of the users' register).
// Their lookups leave out what the detail already lists; a key chosen on insert stays fixed
// afterwards.
class TFADM_usuario_cadastroDetalhe : public T_FormCadastro {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroDetalhe(QObject *poDono);

protected:
    TdmADM_Usuario *Modulo() const;
    // A lookup bound to psCampo (its text into psMostra, if any), not offering the values the
    // detail poRepeticao lists; pbChave: only chosen while inserting.
    void AdicionaLookup(TkvComboBoxLookupComum *poLookup, const char *psNome, const QString &psCaption,
                        const char *psCampo, const char *psMostra, TkvOracleDataSet *poRepeticao, bool pbChave);
    // A generic lookup of "Codigo" and "Descricao" over psSQL (no WHERE of its own at the end).
    static TkvComboBoxLookup *LookupSQL(const QString &psSQL);
    void _preparaTela() override;

private:
    TdmADM_Usuario *FpModulo;
    QList<TkvComboBoxLookupComum *> FaChaves;
};

class TFADM_usuario_cadastroGrupo : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroGrupo(QObject *poDono);
};

class TFADM_usuario_cadastroEmpresa : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroEmpresa(QObject *poDono);
};

class TFADM_usuario_cadastroLocal : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroLocal(QObject *poDono);
};

class TFADM_usuario_cadastroOperacao : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroOperacao(QObject *poDono);
};

class TFADM_usuario_cadastroHierarquia : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroHierarquia(QObject *poDono);
};

class TFADM_usuario_cadastroAlcadas : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroAlcadas(QObject *poDono);
    QDoubleSpinBox *edPerPermitido;
};

class TFADM_usuario_cadastroUsuarioGrupo : public TFADM_usuario_cadastroDetalhe {
    Q_OBJECT
public:
    explicit TFADM_usuario_cadastroUsuarioGrupo(QObject *poDono);
};
