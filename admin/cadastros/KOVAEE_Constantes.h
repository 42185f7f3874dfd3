#pragma once

#include "KOVALookupComboBox.h"

#include <QObject>

#include <functional>

// The active constants of one group (description and explanation, by description): the
// query text with the group's line, and the table it loads.
class TdmKOVAEE_Constantes : public QObject {
    Q_OBJECT
public:
    explicit TdmKOVAEE_Constantes(QObject *poDono = nullptr);

    // Stores the group, writes its digits into the group line of the query and loads the table.
    void AtivarGrupo(int piCodGrupo);
    int CodGrupo() const { return FiCodGrupo; }
    const QString &SQL() const { return FsSQL; }
    // Loads the table from SQL() (the lookup editor's list).
    void SetCarrega(std::function<void()> pCarrega) { FpCarrega = std::move(pCarrega); }

private:
    int FiCodGrupo = 0;
    QString FsSQL;
    std::function<void()> FpCarrega;
};

// A lookup of the active constants of group CodGrupo: the drop-down shows each description in
// bold with its explanation below; typing keeps the rows whose description holds the typed
// text anywhere (case-sensitive) and highlights it.
class TKOVAEE_ConstantesDBEdit : public TkvComboBoxLookupComum {
    Q_OBJECT
    Q_PROPERTY(int CodGrupo READ CodGrupo WRITE SetCodGrupo)
public:
    explicit TKOVAEE_ConstantesDBEdit(QWidget *pPai = nullptr);
    ~TKOVAEE_ConstantesDBEdit() override;

    int CodGrupo() const { return FiCodGrupo; }
    // Binds to the application's session (unless one is set) and activates the group.
    void SetCodGrupo(int piCodGrupo);
    TdmKOVAEE_Constantes *Modulo() const { return FpModulo; }
    // The descriptions the drop-down shows now, top to bottom.
    QStringList DescricoesVisiveis() const;
    const QString &TextoRealcado() const { return FsFiltro; }

protected:
    QString MontaSQL() override { return FpModulo->SQL(); }

private:
    void Filtra(const QString &psTexto);

    TdmKOVAEE_Constantes *FpModulo;
    int FiCodGrupo = 0;
    QString FsFiltro;
};
