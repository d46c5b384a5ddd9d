#pragma once

// Runs the login dialog against login.psw in the working directory; true
// exactly when the name has an entry whose password matches.
bool Login();

// Runs the registration dialog and saves login.psw when it is confirmed.
void EditUsers();
