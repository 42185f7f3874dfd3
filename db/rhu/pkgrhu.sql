-- The human-resources package's server jobs, as the jobs screen schedules them: the coverage
-- analysis of the work posts and the time-card period. Until the time cards are built they
-- only record each run in rhu_execucaojob.
CREATE SCHEMA IF NOT EXISTS pkgrhu AUTHORIZATION gxr_owner;

CREATE SEQUENCE gxr.seq_rhu_execucaojob;
CREATE TABLE gxr.rhu_execucaojob (
  idexecucaojob numeric(10)  PRIMARY KEY DEFAULT nextval('gxr.seq_rhu_execucaojob'),
  procedimento  varchar(63)  NOT NULL,
  dhexecucao    timestamp(0) NOT NULL DEFAULT localtimestamp(0),
  rowid         text         NOT NULL UNIQUE DEFAULT compat.novo_rowid()
);

-- Run by the job runner as the owner; users reach them only through a job.
CREATE PROCEDURE pkgrhu.pontoanalisecobertura()
  LANGUAGE sql
  AS $$ INSERT INTO gxr.rhu_execucaojob (procedimento) VALUES ('PONTOANALISECOBERTURA') $$;
CREATE PROCEDURE pkgrhu.pontodiariocriaperiodo()
  LANGUAGE sql
  AS $$ INSERT INTO gxr.rhu_execucaojob (procedimento) VALUES ('PONTODIARIOCRIAPERIODO') $$;
INSERT INTO compat.job_permitido (procedimento)
VALUES ('pkgrhu.pontoanalisecobertura'), ('pkgrhu.pontodiariocriaperiodo');
