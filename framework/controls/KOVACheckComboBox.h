#pragma once

#include <QComboBox>

class QStandardItemModel;

// Code/description rows of a query with a tick each; FiltroMontado gives an equality with
// one ticked code or an in-list of them.
class TkvCheckBoxCombo : public QComboBox {
    Q_OBJECT
public:
    explicit TkvCheckBoxCombo(QWidget *pPai = nullptr);

    const QString &CampoFiltro() const { return FsCampoFiltro; }
    void SetCampoFiltro(const QString &psCampo) { FsCampoFiltro = psCampo; }
    // The query the items come from when the control is first shown.
    const QString &SQLFixa() const { return FsSQLFixa; }
    void SetSQLFixa(const QString &psSQL) { FsSQLFixa = psSQL; }

    // Fills the items from the columns Codigo, Descricao and, optionally, Selecao (1 ticks).
    void PreencheCombo(const QString &psSQL);
    void AdicionaItem(qint64 piCodigo, const QString &psDescricao, bool pbMarcado = false);
    void Marca(int piIndice, bool pbMarcado);
    bool Marcado(int piIndice) const;

    // Codes of the ticked items in item order, joined with ", ".
    QString ItensMarcados() const;
    int ContaMarcados() const;
    // Descriptions of the ticked items joined with "; ".
    QString NomesSelecionados() const;
    QString FiltroMontado() const;
    // What the box shows: the ticked descriptions, or the text for none ("[TODOS]" for a
    // filter, where none means all).
    QString TextoExibido() const;
    void SetTextoNenhum(const QString &psTexto) { FsTextoNenhum = psTexto; }

protected:
    void paintEvent(QPaintEvent *pEvento) override;
    void showEvent(QShowEvent *pEvento) override;
    bool eventFilter(QObject *pObjeto, QEvent *pEvento) override;

private:
    QList<qint64> Codigos() const;

    QStandardItemModel *FpModelo;
    QString FsCampoFiltro;
    QString FsSQLFixa;
    QString FsTextoNenhum = QStringLiteral("[TODOS]");
    bool FbCarregou = false;
};

using TkvDBCheckBoxCombo = TkvCheckBoxCombo;
