-- The demo's e-mail batch: the work posts of one example service, each mailed to the contact
-- of its post with a letter template; each message sent is recorded.
CREATE TABLE gxr.demo_postoemail (
  codposto numeric(10)  PRIMARY KEY REFERENCES gxr.demo_posto ON DELETE CASCADE,
  email    varchar(200) NOT NULL,
  rowid    text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);
CREATE SEQUENCE gxr.seq_demo_postoenvio;
CREATE TABLE gxr.demo_postoenvio (
  codenvio   numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_demo_postoenvio'),
  codposto   numeric(10)  NOT NULL REFERENCES gxr.demo_posto ON DELETE CASCADE,
  destino    varchar(400) NOT NULL,
  codusuario integer,
  dtenvio    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid      text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- One row per post of a batch (the batch code is the example's code).
CREATE VIEW gxr.vw_demo_loteposto AS
  SELECT p.codexemplo AS codlote, p.codposto, p.nome, p.quantidade, p.datainicio, e.nome AS servico, e.valor,
         pe.email, p.rowid
    FROM gxr.demo_posto p
    JOIN gxr.demo_exemplo e ON e.codexemplo = p.codexemplo
    LEFT JOIN gxr.demo_postoemail pe ON pe.codposto = p.codposto;
CREATE VIEW gxr.vw_demo_postoenvio AS
  SELECT v.codenvio, v.codposto, v.destino, v.codusuario, v.dtenvio, v.rowid FROM gxr.demo_postoenvio v;
GRANT SELECT ON gxr.vw_demo_loteposto, gxr.vw_demo_postoenvio TO gxr_usuario;

-- Records a message sent for a post, by the logged-on user.
CREATE PROCEDURE pkgdemo.postoenvioregistra(picodposto numeric, psdestino text)
  LANGUAGE plpgsql SECURITY DEFINER
  SET search_path = gxr, compat, oracle, pg_catalog, pg_temp
  AS $$
BEGIN
  IF psdestino IS NULL THEN PERFORM erro_negocio('Informe o destinatário do envio.'); END IF;
  INSERT INTO demo_postoenvio (codposto, destino, codusuario) VALUES (picodposto, psdestino, pkgkova.kvgetuser());
END $$;

INSERT INTO gxr.demo_postoemail (codposto, email) VALUES (1, 'operacao@exemplo.com.br'), (2, 'portaria@exemplo.com.br');
