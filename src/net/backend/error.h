#pragma once

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorrak::backend {

// The numbers travel on the wire: add to them, never renumber.
enum class ErrorCode {
  InvalidParameters = 1000,
  AccountNotFound = 1001,
  InvalidEmailOrPassword = 1002,
  InvalidTitleId = 1003,
  EmailNotAvailable = 1004,
  UsernameNotAvailable = 1005,
  DisplayNameNotAvailable = 1006,
  AlreadyLinked = 1007,
  NotLinked = 1008,
  InvalidSocialToken = 1009,
  SocialLoginDisabled = 1010,
  InvalidRecoveryLink = 1011,
  TooManyFriends = 1012,

  ItemNotFound = 1100,
  CatalogNotFound = 1101,
  WrongPrice = 1102,
  InsufficientFunds = 1103,
  ItemNotOwned = 1104,
  NotEnoughUses = 1105,
  AmountTooLarge = 1106,
  ItemChanged = 1107,
  KeyNotWritable = 1108,
  DataChanged = 1109,
  AlreadyOwned = 1110,

  NotAuthenticated = 1200,
  NotFound = 1201,
  MethodNotAllowed = 1202,
  RequestIdReused = 1203,
  RequestTooLarge = 1204,
  ServiceUnavailable = 1205,
  InternalError = 1206,

  // Made by the client library when no usable answer arrived.
  ConnectionError = 1300,
  MalformedAnswer = 1301,
};
BOOST_DESCRIBE_ENUM(ErrorCode, InvalidParameters, AccountNotFound, InvalidEmailOrPassword, InvalidTitleId,
                    EmailNotAvailable, UsernameNotAvailable, DisplayNameNotAvailable, AlreadyLinked,
                    NotLinked, InvalidSocialToken, SocialLoginDisabled, InvalidRecoveryLink, TooManyFriends,
                    ItemNotFound, CatalogNotFound, WrongPrice, InsufficientFunds, ItemNotOwned, NotEnoughUses,
                    AmountTooLarge, ItemChanged, KeyNotWritable, DataChanged, AlreadyOwned, NotAuthenticated,
                    NotFound, MethodNotAllowed, RequestIdReused, RequestTooLarge, ServiceUnavailable,
                    InternalError, ConnectionError, MalformedAnswer)

// Why a request to the backend failed.
struct Error {
  // Fills in the HTTP status and the names that belong to `code`.
  static Error Of(ErrorCode code, std::string message);

  bool Is(ErrorCode other) const { return code == static_cast<int>(other); }

  // The message; when the error carries a details map, ": " and every detail message of every field, joined
  // by ", ". A details map that is present but empty still adds the ": ". Never empty.
  std::string Formatted() const;

  int httpStatus = 0;  // 0 when the backend was not reached
  std::string httpText;
  int code = 0;
  std::string codeName;
  std::string message;
  // By field of the request; absent when the backend named no field, and then left out of the answer.
  std::optional<std::map<std::string, std::vector<std::string>>> details;
};
BOOST_DESCRIBE_STRUCT(Error, (), (httpStatus, httpText, code, codeName, message, details))

}  // namespace vorrak::backend
