-- The decision record is append-only: the database itself refuses to change or remove a row.
CREATE TRIGGER IF NOT EXISTS PSJL_NoUpdate BEFORE UPDATE ON PSJL
BEGIN
  SELECT RAISE(ABORT, '评审记录不可修改');
END;
CREATE TRIGGER IF NOT EXISTS PSJL_NoDelete BEFORE DELETE ON PSJL
BEGIN
  SELECT RAISE(ABORT, '评审记录不可删除');
END;
