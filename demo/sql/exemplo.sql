-- The example register: the smallest module of the program (table, view, writing procedure
-- and dictionary rows), for new modules to copy and for the screen framework's tests.
CREATE SEQUENCE gxr.seq_demo_exemplo START 1000;
CREATE TABLE gxr.demo_exemplo (
  codexemplo   numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_demo_exemplo'),
  codempresa   numeric(10),
  nome         varchar(100)  NOT NULL,
  valor        numeric(14,2),
  datacadastro timestamp(0)  NOT NULL DEFAULT localtimestamp(0),
  boolativo    numeric(1)    NOT NULL DEFAULT 1,
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE VIEW gxr.vw_demo_exemplo AS
SELECT e.codexemplo, e.codempresa, e.nome, e.valor, e.datacadastro, e.boolativo, e.rowid
  FROM gxr.demo_exemplo e;

CREATE SCHEMA pkgdemo AUTHORIZATION gxr_owner;

-- 'I' returns the new code in picodexemplo; a name that starts with "PROTEGIDO" cannot be
-- changed or deleted (the business rule the tests use to see a refusal).
CREATE PROCEDURE pkgdemo.exemplocad(psacao text, INOUT picodexemplo numeric, picodempresa numeric,
                                    psnome text, pnvalor numeric, piboolativo numeric)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF upper(coalesce(psacao, '')) IN ('U', 'D')
     AND EXISTS (SELECT 1 FROM demo_exemplo WHERE codexemplo = picodexemplo AND nome LIKE 'PROTEGIDO%') THEN
    PERFORM erro_negocio('Exemplo ' || picodexemplo || ' é protegido e não pode ser alterado.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    IF psnome IS NULL THEN PERFORM erro_negocio('Informe o nome do exemplo.'); END IF;
    INSERT INTO demo_exemplo (codempresa, nome, valor, boolativo)
    VALUES (picodempresa, psnome, pnvalor, coalesce(piboolativo, 1))
    RETURNING codexemplo INTO picodexemplo;
  WHEN 'U' THEN
    IF psnome IS NULL THEN PERFORM erro_negocio('Informe o nome do exemplo.'); END IF;
    UPDATE demo_exemplo
       SET codempresa = picodempresa, nome = psnome, valor = pnvalor, boolativo = coalesce(piboolativo, 1)
     WHERE codexemplo = picodexemplo;
    IF NOT FOUND THEN PERFORM erro_negocio('Exemplo ' || picodexemplo || ' não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM demo_exemplo WHERE codexemplo = picodexemplo;
    IF NOT FOUND THEN PERFORM erro_negocio('Exemplo ' || picodexemplo || ' não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- The examples keep a change log and carry attachments and follow-up notes of their own
-- (the person of a note is the example itself).
INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (901, 'DEMO_EXEMPLO');
INSERT INTO gxr.glb_dicionario (codtabelasistema, nometabela, nomecampochave, campodescricao, descricao,
                                consmostralog, consmostradoc, consmostrafup, booleditavel, campofup)
VALUES (901, 'VW_DEMO_EXEMPLO', 'CODEXEMPLO', 'NOME', 'exemplo', 1, 1, 1, 1, 'CODEXEMPLO');
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, c.visivel, c.largura
  FROM gxr.glb_dicionario d,
       (VALUES (1, 'Código', 'CODEXEMPLO', 1, 60), (2, 'Empresa', 'CODEMPRESA', 1, 60),
               (3, 'Nome', 'NOME', 1, 240), (4, 'Valor', 'VALOR', 1, 90),
               (5, 'Cadastro', 'DATACADASTRO', 1, 120), (6, 'Ativo', 'BOOLATIVO', 1, 50)) AS c(item, descricao, coluna, visivel, largura)
 WHERE d.nometabela = 'VW_DEMO_EXEMPLO';

INSERT INTO gxr.demo_exemplo (codexemplo, codempresa, nome, valor, datacadastro) VALUES
  (1, 1, 'Limpeza predial',       1500.00, '2024-01-10 08:00'),
  (2, 1, 'Portaria 24 horas',     9800.50, '2024-02-15 09:30'),
  (3, 2, 'Jardinagem',             720.00, '2024-03-01 00:00'),
  (4, 2, 'PROTEGIDO Recepção',    2100.00, '2024-03-20 14:00'),
  (5, 1, 'Manutenção elétrica',   3300.25, '2024-04-05 10:15');
GRANT SELECT ON gxr.vw_demo_exemplo TO gxr_usuario;
