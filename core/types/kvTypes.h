#pragma once

#include "Funcoes_Data.h"

#include <QList>
#include <QString>

#include <stdexcept>

enum TTipoProduto { tpProduto, tpKit, tpDiluido, tpGrade };

// The action an edit form was opened for.
enum TkvTipoAcaoCadastro {
    tacIncluir,
    tacEditar,
    tacExcluir,
    tacConsultar,
    tacImprimir,
    tacModificacao,
    tacOutros
};

// What the update check knows of an installed file.
struct TFILEINF {
    QString AlternateName;
    QString FullName;
    TDateTime DateTime = 0;
    qint32 Tag = 0;
    QString Version;
};

// A file that could not be opened, read or written; the text says which and why.
class EInOutError : public std::runtime_error {
public:
    explicit EInOutError(const QString &psMensagem) : std::runtime_error(psMensagem.toStdString()) {}
};

// What a validating edit control tells the form holding it about its value.
class IkvValidaEditor {
public:
    virtual ~IkvValidaEditor() = default;
    virtual bool Valido() const = 0;
    // Why the value is not acceptable; read only while Valido() is false.
    virtual QString MensagemErro() const = 0;
};

// An edit control of a screen as the validation summary reads it. The screen layer adapts
// its widgets to this, so the summary itself needs no widgets.
class IkvEditorResumo {
public:
    virtual ~IkvEditorResumo() = default;
    // Enabled, and visible on the screen: through its layout control when it sits in one.
    virtual bool EmUso() const = 0;
    // The caption of its layout item without one trailing ":", else its component name.
    virtual QString Legenda() const = 0;
    // nullptr when the control does not validate: it is then never in error.
    virtual const IkvValidaEditor *Validacao() const = 0;
    // false: the window colour; true: the error colour of the summary.
    virtual void MarcaErro(bool pbErro) = 0;
};

// Joins SQL conditions and similar expressions; never instantiated.
class TkvStrAux {
public:
    TkvStrAux() = delete;

    // Appends psOperador (only when psAtual holds something) and psNovaExpressao; an empty
    // psNovaExpressao leaves psAtual as it is.
    static void concatena(QString &psAtual, const QString &psNovaExpressao, const QString &psOperador);
};

namespace kvTypes {

// How MostraErroOracle shows a database error text: a lost connection (after which the
// session reconnects), an unreachable server, a message with a heading (ORA-20001) or any
// other error.
struct TkvErroOracle {
    enum TTipo { QuedaConexao, ServidorInacessivel, LeiaComAtencao, Outro };
    TTipo eTipo = Outro;
    QString sTitulo;
    QString sCabecalho;
    QString sMensagem;
};
// pbQueda false: a lost connection is not looked for (the error of the reconnection).
TkvErroOracle ClassificaErroOracle(const QString &psTexto, bool pbQueda = true);

// Background of an edit in error, red-green-blue.
constexpr unsigned CCorErroValidacao = 0xFFD7D7;

// FullName and Version (kvArquivos::VersaoArquivo) of the path; the rest cleared. The file's
// date is not read.
void PreencheInfoArquivo(const QString &psArquivo, TFILEINF &paInfo);

// MD5 of the file's bytes as 32 uppercase hexadecimal digits; empty when the file does not
// exist. Throws EInOutError when it exists but cannot be read.
QString MD5Arquivo(const QString &psArquivo);

// "<li><b>caption</b>: message.</li>" for each edit in use whose validator fails, joined with
// "<br>"; every edit passed gets its window colour back first, the failing ones the error
// colour. Empty when all are valid.
QString MontaResumoValidacao(const QList<IkvEditorResumo *> &paEditores);

}  // namespace kvTypes
