#pragma once

// Values published by the application object for the whole process.

// Whether the database row source hands out dates and times in one fixed
// notation rather than the locale's.
bool FixedDateTimeFormat();
void SetFixedDateTimeFormat(bool value);
