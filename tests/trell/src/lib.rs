//! A stand-in for the `trell` library: the trait, and the few impls that tests and examples need.

#![no_std]

extern crate alloc;

use alloc::borrow::{Cow, ToOwned};
use alloc::boxed::Box;
use core::cell::{Cell, RefCell};
use core::mem::{transmute_copy, ManuallyDrop};

/// A type whose one lifetime parameter is covariant, implemented for its `'static` form.
///
/// # Safety
///
/// `Output` must be `Self` with `'a` in place of `'static`, and it must be sound to use a `Self` as
/// an `Output`.
pub unsafe trait Trellable<'a>: 'static {
    /// `Self` with its lifetime set to `'a`.
    type Output: 'a;

    /// Borrows `self` with the shorter lifetime.
    fn transform(&'a self) -> &'a Self::Output;

    /// Converts `self` to the shorter lifetime.
    fn transform_owned(self) -> Self::Output;

    /// Converts back to the `'static` form.
    ///
    /// # Safety
    ///
    /// The result must not be used once what `from` borrows is gone.
    unsafe fn make(from: Self::Output) -> Self;

    /// Lets `f` change `self`. Being `'static`, `f` has no short-lived borrow to store in it.
    fn transform_mut<F>(&'a mut self, f: F)
    where
        F: 'static + for<'b> FnOnce(&'b mut Self::Output);
}

/// The four methods, for an impl whose `Output` differs from `Self` in lifetimes alone.
#[macro_export]
macro_rules! methods_by_cast {
    ($a:lifetime) => {
        fn transform(&$a self) -> &$a Self::Output {
            // SAFETY: By the trait's contract, a `Self` may be used as an `Output`.
            unsafe { &*(self as *const Self).cast() }
        }

        fn transform_owned(self) -> Self::Output {
            // SAFETY: As above.
            unsafe { $crate::cast(self) }
        }

        unsafe fn make(from: Self::Output) -> Self {
            // SAFETY: The types differ in lifetimes alone, and the caller answers for those.
            unsafe { $crate::cast(from) }
        }

        fn transform_mut<F>(&$a mut self, f: F)
        where
            F: 'static + for<'b> FnOnce(&'b mut Self::Output),
        {
            // SAFETY: `f` can store only what is `'static` or was in `self` already.
            f(unsafe { &mut *(self as *mut Self).cast() })
        }
    };
}

/// `transmute`, where the compiler cannot see that the sizes agree.
///
/// # Safety
///
/// That of `transmute`.
#[doc(hidden)]
pub unsafe fn cast<From, To>(from: From) -> To {
    // SAFETY: The caller answers for the types, and `from` is never dropped.
    unsafe { transmute_copy(&ManuallyDrop::new(from)) }
}

// SAFETY: A shared reference is covariant in its lifetime.
unsafe impl<'a, T: ?Sized + 'static> Trellable<'a> for &'static T {
    type Output = &'a T;
    methods_by_cast!('a);
}

// SAFETY: A `Cow` is covariant in its lifetime.
unsafe impl<'a, T: ?Sized + ToOwned + 'static> Trellable<'a> for Cow<'static, T> {
    type Output = Cow<'a, T>;
    methods_by_cast!('a);
}

// SAFETY: An `Option` is covariant in its contents.
unsafe impl<'a, T: Trellable<'a>> Trellable<'a> for Option<T> {
    type Output = Option<T::Output>;
    methods_by_cast!('a);
}

// SAFETY: A `Box` is covariant in its contents.
unsafe impl<'a, T: Trellable<'a>> Trellable<'a> for Box<T> {
    type Output = Box<T::Output>;
    methods_by_cast!('a);
}

// SAFETY: A `Cell` is invariant in its contents, so its `Output` leaves them as they are.
unsafe impl<'a, T: 'static> Trellable<'a> for Cell<T> {
    type Output = Self;
    methods_by_cast!('a);
}

// SAFETY: As for `Cell`.
unsafe impl<'a, T: 'static> Trellable<'a> for RefCell<T> {
    type Output = Self;
    methods_by_cast!('a);
}
