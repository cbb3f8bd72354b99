#pragma once

// The contracts, as the stays' rows and reservation form call them
// (stays/DocumentsSejour.h): generation and saving, freezing of the
// conditions, and the PDF of the contract e-mail.
namespace servicescontrats {

void installer();

} // namespace servicescontrats
