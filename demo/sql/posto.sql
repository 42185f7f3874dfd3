-- A second example register, edited in the form the data dictionary builds: work posts of
-- the example services (table, view, writing procedure, dictionary rows with editor texts).
-- No post belongs to example 3, which the framework's tests delete.
CREATE SEQUENCE gxr.seq_demo_posto START 1000;
CREATE TABLE gxr.demo_posto (
  codposto     numeric(10)   PRIMARY KEY DEFAULT nextval('gxr.seq_demo_posto'),
  codexemplo   numeric(10)   NOT NULL REFERENCES gxr.demo_exemplo,
  nome         varchar(60)   NOT NULL,
  quantidade   numeric(5),
  datainicio   timestamp(0),
  boolnoturno  numeric(1)    NOT NULL DEFAULT 0,
  observacao   varchar(400),
  codpessoa    numeric(10)   REFERENCES gxr.glb_pessoa,    -- the customer served at the post
  rowid        text          NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

CREATE VIEW gxr.vw_demo_posto AS
SELECT p.codposto, p.codexemplo, e.nome AS v_exemplo, p.nome, p.quantidade, p.datainicio, p.boolnoturno,
       p.observacao, p.rowid, p.codpessoa, c.nome AS v_cliente
  FROM gxr.demo_posto p
  JOIN gxr.demo_exemplo e ON e.codexemplo = p.codexemplo
  LEFT JOIN gxr.glb_pessoa c ON c.codpessoa = p.codpessoa;

-- 'I' returns the new code in picodposto; a post needs at least one vacancy.
CREATE PROCEDURE pkgdemo.postocad(psacao text, INOUT picodposto numeric, picodexemplo numeric, psnome text,
                                  pnquantidade numeric, pddatainicio timestamp, piboolnoturno numeric,
                                  psobservacao text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF upper(coalesce(psacao, '')) IN ('I', 'U') AND coalesce(pnquantidade, 0) <= 0 THEN
    PERFORM erro_negocio('O posto precisa de pelo menos uma vaga.');
  END IF;
  CASE upper(coalesce(psacao, ''))
  WHEN 'I' THEN
    INSERT INTO demo_posto (codexemplo, nome, quantidade, datainicio, boolnoturno, observacao)
    VALUES (picodexemplo, psnome, pnquantidade, pddatainicio, coalesce(piboolnoturno, 0), psobservacao)
    RETURNING codposto INTO picodposto;
  WHEN 'U' THEN
    UPDATE demo_posto
       SET codexemplo = picodexemplo, nome = psnome, quantidade = pnquantidade, datainicio = pddatainicio,
           boolnoturno = coalesce(piboolnoturno, 0), observacao = psobservacao
     WHERE codposto = picodposto;
    IF NOT FOUND THEN PERFORM erro_negocio('Posto ' || picodposto || ' não encontrado.'); END IF;
  WHEN 'D' THEN
    DELETE FROM demo_posto WHERE codposto = picodposto;
    IF NOT FOUND THEN PERFORM erro_negocio('Posto ' || picodposto || ' não encontrado.'); END IF;
  ELSE
    PERFORM erro_negocio('Ação inválida: ' || coalesce(psacao, '(nula)'));
  END CASE;
END $$;

-- Posts carry attachments and follow-up notes; a note belongs to the post's customer, so
-- the history shows the notes of every post of that customer.
INSERT INTO gxr.glb_tabelasistema (codtabelasistema, tabela) VALUES (902, 'DEMO_POSTO');
INSERT INTO gxr.glb_dicionario (codtabelasistema, nometabela, nomecampochave, campodescricao, descricao,
                                consmostralog, consmostradoc, consmostrafup, booleditavel, campofup, campodescfup)
VALUES (902, 'VW_DEMO_POSTO', 'CODPOSTO', 'NOME', 'posto de trabalho', 0, 1, 1, 1, 'CODPESSOA', 'V_CLIENTE');
INSERT INTO gxr.glb_dicionariocampo (coddicionario, coditem, descricao, nomecoluna, consvisivel, largura, editor)
SELECT d.coddicionario, c.item, c.descricao, c.coluna, c.visivel, c.largura, c.editor
  FROM gxr.glb_dicionario d,
       (VALUES (1, 'Código', 'CODPOSTO', 1, 80, E'Tipo: int\nSomenteLeitura: sim'),
               (2, 'Serviço', 'CODEXEMPLO', 0, 60,
                E'Tipo: cmb(vw_demo_exemplo,codexemplo,nome,v_exemplo)\nLargura: 360\nVisível: sim\nObrigatório: sim'),
               (3, 'Serviço', 'V_EXEMPLO', 1, 220, E'Visível: não'),
               (4, 'Nome', 'NOME', 1, 240, E'Tipo: txt\nLargura: 360\nMaiúsculas: sim\nObrigatório: sim'),
               (5, 'Vagas', 'QUANTIDADE', 1, 70, E'NovoGrupo: horizontal\nLargura: 90\nObrigatório: sim'),
               (6, 'Início', 'DATAINICIO', 1, 100, E'Tipo: dat\nLargura: 110'),
               (7, 'Noturno', 'BOOLNOTURNO', 1, 70, E'Tipo: bool\nLargura: 90'),
               (8, 'Observação', 'OBSERVACAO', 1, 300, E'NovoGrupo: vertical\nTipo: obs\nLargura: 560'),
               (9, 'Interno', 'ROWID', 0, 0, NULL),
               (10, 'Cliente', 'V_CLIENTE', 0, 0, NULL))
         AS c(item, descricao, coluna, visivel, largura, editor)
 WHERE d.nometabela = 'VW_DEMO_POSTO';

INSERT INTO gxr.demo_posto (codposto, codexemplo, nome, quantidade, datainicio, boolnoturno, observacao) VALUES
  (1, 1, 'TORRE A - TÉRREO', 2, '2024-01-15 00:00', 0, 'Limpeza das áreas comuns'),
  (2, 2, 'PORTARIA PRINCIPAL', 4, '2024-02-20 00:00', 1, NULL),
  (3, 4, 'RECEPÇÃO DO SAGUÃO', 1, '2024-03-05 00:00', 0, NULL);
GRANT SELECT ON gxr.vw_demo_posto TO gxr_usuario;
