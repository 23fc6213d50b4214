#pragma once

// Prepares SQLite for use and proves it works by opening and closing a database in memory.
// Throws store::StoreException when it does not.
void initSqliteForDesktop();
